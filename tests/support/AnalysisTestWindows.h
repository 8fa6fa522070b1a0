#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class AnalysisHubWindow;
class MainWindowFixture;
class QDialog;

// The analysis hub of the GUI tests and the modal windows its entries open.
namespace AnalysisTestWindows {

// Opens the hub through the main window's 历史分析 entry (resized to `size`
// when one is given) and waits until it is shown; null when it did not open
// or was not shown.
AnalysisHubWindow *openHub(MainWindowFixture &fixture, QSize size = QSize());

// Runs `inspect` on the modal window the hub announces next, once it is
// shown (checked), then closes it. The flag returned is set once `inspect`
// has started.
std::shared_ptr<bool> whenHubWindowOpens(AnalysisHubWindow *hub, std::function<void(QDialog *)> inspect);

// Triggers the hub's entry, which must be there, enabled and not marked as a
// later feature, and runs `inspect` on the modal window it opens, which must
// open; the window then closes.
void inspectEntry(AnalysisHubWindow *hub, const QString &entry, const std::function<void(QDialog *)> &inspect);

} // namespace AnalysisTestWindows
