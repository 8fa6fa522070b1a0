#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QWidget;

// The rows the open workbench window shows, in their own order: fig1..fig6,
// then fig7 (the blue, or the seventh red). The workbench engine implements it.
class CombinationRowSource
{
public:
    using Row = std::array<int, 7>;

    virtual ~CombinationRowSource() = default;
    virtual qint64 rowCount() const = 0;
    virtual Row row(qint64 index) const = 0;   // 0-based
};

// A source over rows held in memory.
class CombinationRowList : public CombinationRowSource
{
public:
    CombinationRowList() = default;
    explicit CombinationRowList(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    void append(const Row &row) { m_rows.push_back(row); }
    qint64 rowCount() const override { return qint64(m_rows.size()); }
    Row row(qint64 index) const override { return m_rows[size_t(index)]; }

private:
    std::vector<Row> m_rows;
};

// What a print needs of the profile: its folder, where Print.txt lies, and the
// issue number of the newest stored draw (0 with an empty history, as index 0
// of the history cache holds zeros).
struct PrintTarget
{
    QString profileFolder;
    qint64 newestIssue = 0;

    QString printFilePath() const;
    qint64 nextIssue() const { return newestIssue + 1; }
};

// The print file Print.txt: the texts are built here without touching the disk,
// then written whole (UTF-8, CR LF) and opened in the desktop's editor.
class PrintFiles
{
public:
    enum class Outcome { OpenedInEditor, ShownInPreview, NotWritten };

    static QString fileName();   // "Print.txt"

    static QString header(qint64 nextIssue);
    static QString footer(const QDateTime &printedAt);
    static QString combinationLine(const CombinationRowSource::Row &row, bool withBlue);
    // Item i of a ticket list, numbered to as many digits as `count` has.
    static QString ticketItem(qint32 index, qint32 count, const QString &ticketText);
    // `perLine` items a line; a count below 1 is taken as 1.
    static QStringList ticketLines(const QStringList &wheelTicketText, qint32 count, qint16 perLine);

    // A file is produced line by line, without terminators, so that a table of
    // millions of rows goes to the disk without being held as text. A producer
    // reads the rows or tickets it was given when it runs, not before.
    using LineSink = std::function<void(const QString &line)>;
    using FileProducer = std::function<void(const LineSink &)>;

    static FileProducer combinationFile(const CombinationRowSource &rows, bool withBlue, qint64 nextIssue,
                                        const QDateTime &printedAt);
    static FileProducer ticketListFile(const QStringList &wheelTicketText, qint32 count, qint16 perLine,
                                       qint64 nextIssue, const QDateTime &printedAt);

    // Each line followed by CR LF, in UTF-8. Replaces the file whole; false when
    // it cannot be written, leaving any old file as it was. A link, or a path
    // that leads out of the program folder, is not written through: the file
    // it points to is not the program's to replace (the reason goes to *error).
    static bool write(const QString &path, const FileProducer &produce, QString *error = nullptr);

    // Writes the file, then opens it in the editor or, failing that, in PrintPreviewWindow.
    // A file that cannot be written is reported to the player and opened nowhere.
    static Outcome writeAndOpen(const QString &path, const FileProducer &produce, QWidget *parent);
};

// Every workbench window's "打印预览(&P)": the rows it shows, one combination a
// line. `perLine` does not apply to combinations; it is taken for the callers'
// sake and left as it is.
PrintFiles::Outcome printCombinationRows(qint16 perLine, bool withBlue, const CombinationRowSource &rows,
                                              const PrintTarget &target, QWidget *parent = nullptr);

// The wheel listings' "打印预览(&P)": tickets 1..count of `wheelTicketText`
// (entry k is ticket k, entry 0 unused), `perLine` items a line. There is no
// word processor to drive here, so the list always goes into Print.txt.
PrintFiles::Outcome printWheelTicketList(qint16 perLine, qint32 count, const QStringList &wheelTicketText,
                                               const PrintTarget &target, QWidget *parent = nullptr);
