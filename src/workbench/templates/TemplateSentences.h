#pragma once

#include <QString>
#include <functional>
#include <optional>

struct TemplateStep;
struct WorkbenchForm;

// The sentence `Label3` shows for a step of the filter template:
//   模板过滤第3步，使用“相克分组过滤”单选按钮功能，总个数为：3，分别为：5，12，20。分为：2个一组
// The control's caption comes from `captionOf` (the window's control as it
// reads now, "&" kept); when that gives nothing, the caption as designed.
namespace TemplateSentences {

using CaptionLookup = std::function<QString(const QString &control)>;

QString of(const TemplateStep &step, const WorkbenchForm &form, const CaptionLookup &captionOf = {});

// The number list of a relation or group step: numbers separated by "，" and
// closed by "。"; a count of 0 or less lists nothing and closes nothing, a count
// above 10 lists the ten slots each followed by "，" and closes nothing.
// Returns the list and whether it closed.
std::pair<QString, bool> numberList(const TemplateStep &step, std::optional<qint64> count);

} // namespace TemplateSentences
