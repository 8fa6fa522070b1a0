#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Database;

// One row of the filter template `moban`: its place (`Idx`) and the values of
// its columns by column name, as stored (`intCmdnb` the step code, `sknum` the
// count as typed, `skzu`, `sk0`..`sk9`, `skdan`, the panel columns of an
// integrated step). A column the row does not hold reads as no value.
struct TemplateStep
{
    int idx = 0;
    QVariantMap values;

    // A new step of `code` with no values yet.
    static TemplateStep ofCode(int code);

    QVariant value(const QString &column) const { return values.value(column); }
    TemplateStep &set(const QString &column, const QVariant &value)
    {
        values.insert(column, value);
        return *this;
    }

    // `intCmdnb` as a whole number; none when it is empty or no number.
    std::optional<int> code() const;
    // The text of `intCmdnb` as stored, for messages; UnreadableCode for
    // bytes or text that cannot be shown.
    QString codeText() const;
    static inline const QString UnreadableCode = QStringLiteral("无法识别");
    // A column as a number written in it: the whole part of what it holds;
    // none for no value or a text that is no number.
    std::optional<qint64> number(const QString &column) const;
    // sk0..sk9 (an empty slot reads 0).
    int enteredNumber(int slot) const;
    // skdan: the bankers, blank-separated.
    QList<int> bankers() const;
};

// The template of a workbench database (`moban` of filnum.mdb or filnumR.mdb),
// on the connection of the window that owns the database. Its rows hold `Idx`
// 1..n in append order: a step is appended whole with the next `Idx`, and
// steps leave only as the last one or all together. Every value reaches SQL
// as a bound parameter.
class TemplateStore
{
public:
    explicit TemplateStore(Database &db) : m_db(db) {}

    int count();
    // Every step, in `Idx` order.
    QList<TemplateStep> steps();
    // The step whose `Idx` is `idx`; none when no row has it.
    std::optional<TemplateStep> step(int idx);

    // Appends `step` (its idx ignored) as one statement, with `Idx` = the
    // steps so far + 1; columns the table lacks are left out. Returns the new
    // step's Idx.
    int append(const TemplateStep &step);
    // Deletes the step of the highest `Idx`; false on an empty template.
    bool deleteLast();
    void clear();

private:
    static TemplateStep fromRow(class Statement &statement);

    Database &m_db;
};
