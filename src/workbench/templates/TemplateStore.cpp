/*
 * Moves template steps between memory and the moban table and reads numbers out of their loosely
 * typed values. Rows become steps through fromRow(), append() writes a step back, and number() is
 * the conversion beneath code() and enteredNumber(). New places come from the row count, so they
 * stay unique only while rows leave from the end or all at once: with Idx 1 and 3 left of three
 * rows, the next append would make a second 3.
 */
#include "workbench/templates/TemplateStore.h"

#include "data/Database.h"
#include "data/TextNumbers.h"

#include <QStringList>
#include <cmath>

namespace {

const QString IdxColumn = QStringLiteral("Idx");
const QString CodeColumn = QStringLiteral("intCmdnb");

} // namespace

TemplateStep TemplateStep::ofCode(int code)
{
    TemplateStep step;
    step.values.insert(CodeColumn, code);
    return step;
}

std::optional<qint64> TemplateStep::number(const QString &column) const
{
    const QVariant stored = value(column);
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    std::optional<double> parsed;
    if (stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QByteArray)
        parsed = TextNumbers::strict(stored.toString());
    else {
        bool ok = false;
        const double v = stored.toDouble(&ok);
        if (ok)
            parsed = v;
    }
    // A count of billions is no count a dialog gives; it stays out of range.
    if (!parsed || !std::isfinite(*parsed) || std::fabs(*parsed) > 1e9)
        return std::nullopt;
    // Truncation goes toward zero, so 3.7 gives 3 and -2.9 gives -2. The bound above also makes
    // the casts to int in code() and enteredNumber() fit.
    return qint64(std::trunc(*parsed));
}

std::optional<int> TemplateStep::code() const
{
    const std::optional<qint64> n = number(CodeColumn);
    if (!n)
        return std::nullopt;
    return int(*n);
}

QString TemplateStep::codeText() const
{
    const QVariant stored = value(CodeColumn);
    if (stored.isNull())
        return QString();
    // A code stored as bytes, or as text with control characters, is shown
    // as what it is to the player, not as those bytes.
    if (stored.typeId() == QMetaType::QByteArray)
        return UnreadableCode;
    const QString text = stored.toString();
    // One unprintable character, even a line break, rejects the whole text.
    for (QChar c : text)
        if (!c.isPrint() || c == QChar::ReplacementCharacter)
            return UnreadableCode;
    return text;
}

int TemplateStep::enteredNumber(int slot) const
{
    return int(number(QStringLiteral("sk%1").arg(slot)).value_or(0));
}

QList<int> TemplateStep::bankers() const
{
    QList<int> bankers;
    // Runs of blanks yield no empty parts, and a part that is no whole number is dropped below, so
    // "3  7 x" gives 3 and 7.
    const QStringList parts = value(QStringLiteral("skdan")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (ok)
            bankers << n;
    }
    return bankers;
}

// ------------------------------------------------------------------ store

int TemplateStore::count()
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM [moban]")).toInt();
}

TemplateStep TemplateStore::fromRow(Statement &statement)
{
    TemplateStep step;
    for (int column = 0; column < statement.columnCount(); ++column) {
        const QString name = statement.columnName(column);
        // Idx goes to its own field and rowid is left out, so neither comes back as an ordinary
        // value when the step is appended again. A null column keeps its key, with an invalid
        // QVariant.
        if (name.compare(IdxColumn, Qt::CaseInsensitive) == 0)
            step.idx = statement.intAt(column);
        else if (name.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) != 0)
            step.values.insert(name, statement.isNull(column) ? QVariant() : statement.valueAt(column));
    }
    return step;
}

QList<TemplateStep> TemplateStore::steps()
{
    QList<TemplateStep> steps;
    // rowid settles the order of rows with equal Idx. step() and deleteLast() use it too, so they
    // agree with this list on which such row is first and which is last.
    Statement statement = m_db.prepare(QStringLiteral("SELECT * FROM [moban] ORDER BY [Idx], rowid"));
    while (statement.step())
        steps.append(fromRow(statement));
    return steps;
}

std::optional<TemplateStep> TemplateStore::step(int idx)
{
    Statement statement = m_db.prepare(QStringLiteral("SELECT * FROM [moban] WHERE [Idx] = ?1 ORDER BY rowid LIMIT 1"));
    statement.bind(1, idx);
    if (!statement.step())
        return std::nullopt;
    return fromRow(statement);
}

int TemplateStore::append(const TemplateStep &step)
{
    const QStringList present = m_db.columnNames(QStringLiteral("moban"));
    QStringList columns{Database::quoteIdentifier(IdxColumn)};
    // An aggregate without GROUP BY gives one row even for an empty table, so the first step gets
    // 0 + 1 = 1.
    QStringList places{QStringLiteral("COUNT(*) + 1")};
    QVariantList values;
    for (auto it = step.values.cbegin(); it != step.values.cend(); ++it) {
        if (it.key().compare(IdxColumn, Qt::CaseInsensitive) == 0)
            continue;
        auto column = std::find_if(present.cbegin(), present.cend(), [&](const QString &name) {
            return name.compare(it.key(), Qt::CaseInsensitive) == 0;
        });
        if (column == present.cend())
            continue;
        columns << Database::quoteIdentifier(*column);
        values << it.value();
        places << QStringLiteral("?%1").arg(values.size());
    }
    // One statement: the row arrives whole with its Idx, or not at all.
    m_db.run(QStringLiteral("INSERT INTO [moban](%1) SELECT %2 FROM [moban]")
                 .arg(columns.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))),
             values);
    // The row id belongs to the latest insert on this connection, so this read must come before
    // any other insert.
    return m_db.scalar(QStringLiteral("SELECT [Idx] FROM [moban] WHERE rowid = ?1"), {qint64(m_db.lastInsertRowId())}).toInt();
}

bool TemplateStore::deleteLast()
{
    return m_db.run(QStringLiteral(
               "DELETE FROM [moban] WHERE rowid = (SELECT rowid FROM [moban] ORDER BY [Idx] DESC, rowid DESC LIMIT 1)"))
        > 0;
}

// Afterwards the count is 0, so the next append starts again at Idx 1.
void TemplateStore::clear()
{
    m_db.run(QStringLiteral("DELETE FROM [moban]"));
}
