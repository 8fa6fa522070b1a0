#include "platform/SpreadsheetSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

struct SpreadsheetSink::Workbook
{
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    QHash<QRgb, lxw_format *> fills;
    QByteArray scratchFolder;   // the library keeps a pointer to it

    ~Workbook()
    {
        // Closing is the only way to free a workbook; an unsaved one is
        // written to the temporary file, which is removed afterwards.
        if (book)
            workbook_close(book);
    }
};

namespace {

std::filesystem::path filePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString errorWords(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

QString SpreadsheetSink::savedNotShownText(const QString &path)
{
    return QStringLiteral("表格文件已保存为：\n%1\n\n这台电脑上没有找到能打开.xlsx表格的程序，"
                          "请用表格软件打开这个文件。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

SpreadsheetSink::SpreadsheetSink(const QString &path, Memory memory)
    : m_path(QFileInfo(path).absoluteFilePath()), m_constantMemory(memory == Memory::Constant)
{
    const QFileInfo target(m_path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        fail(QStringLiteral("无法在文件夹 %1 中建立临时文件：%2")
                 .arg(QDir::toNativeSeparators(target.absolutePath()), temporary.errorString()));
        return;
    }
    m_temporary = temporary.fileName();
    temporary.close();

    m_book = std::make_unique<Workbook>();
    if (m_constantMemory) {
        // Its rows pass through a scratch file beside the target, not the
        // system's temporary folder, which may be far smaller.
        m_book->scratchFolder = QFile::encodeName(target.absolutePath());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_book->scratchFolder.data();
        options.use_zip64 = LXW_TRUE;
        m_book->book = workbook_new_opt(QFile::encodeName(m_temporary).constData(), &options);
    } else {
        m_book->book = workbook_new(QFile::encodeName(m_temporary).constData());
    }
    if (!m_book->book)
        fail(QStringLiteral("无法建立表格文件 %1").arg(QDir::toNativeSeparators(m_temporary)));
}

SpreadsheetSink::~SpreadsheetSink()
{
    m_book.reset();
    if (!m_saved)
        discardTemporary();
}

void SpreadsheetSink::fail(const QString &what)
{
    if (m_error.isEmpty())
        m_error = what;
}

void SpreadsheetSink::discardTemporary()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool SpreadsheetSink::newSheet(const QString &name)
{
    if (failed() || !m_book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(m_book->book, name.toUtf8().constData());
    if (!sheet) {
        fail(QStringLiteral("无法在表格文件中加入工作表“%1”").arg(name));
        return false;
    }
    m_book->sheet = sheet;
    return true;
}

bool SpreadsheetSink::ready(int row, int column)
{
    if (failed())
        return false;
    if (!m_book->sheet && !newSheet(QStringLiteral("Sheet1")))
        return false;
    if (row < 0 || column < 0 || row > LastRow) {
        fail(QStringLiteral("表格文件中没有第%1行第%2列").arg(qint64(row) + 1).arg(qint64(column) + 1));
        return false;
    }
    if (m_constantMemory) {
        if (row < m_row) {
            fail(QStringLiteral("第%1行已经写出，不能再写入第%2列").arg(row + 1).arg(column + 1));
            return false;
        }
        // The library does not tell a row it could not write out: look every
        // so many rows, so that a full disk stops the export early.
        if (row / ScratchCheckRows != m_row / ScratchCheckRows && !scratchWritten())
            return false;
        m_row = row;
    }
    return true;
}

void *SpreadsheetSink::formatFor(const QColor &fill)
{
    if (!fill.isValid())
        return nullptr;
    const QRgb rgb = fill.rgb() & 0xFFFFFF;
    if (lxw_format *known = m_book->fills.value(rgb))
        return known;
    lxw_format *format = workbook_add_format(m_book->book);
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, lxw_color_t(rgb));
    m_book->fills.insert(rgb, format);
    return format;
}

bool SpreadsheetSink::check(int result, int row, int column)
{
    if (result == LXW_NO_ERROR)
        return true;
    fail(QStringLiteral("无法写入表格第%1行第%2列：%3")
             .arg(row + 1)
             .arg(column + 1)
             .arg(errorWords(lxw_error(result))));
    return false;
}

bool SpreadsheetSink::writeText(int row, int column, const QString &text, const QColor &fill)
{
    if (!ready(row, column))
        return false;
    auto *format = static_cast<lxw_format *>(formatFor(fill));
    return check(worksheet_write_string(m_book->sheet, lxw_row_t(row), lxw_col_t(column),
                                        text.toUtf8().constData(), format),
                 row, column);
}

bool SpreadsheetSink::writeNumber(int row, int column, double value, const QColor &fill)
{
    if (!ready(row, column))
        return false;
    auto *format = static_cast<lxw_format *>(formatFor(fill));
    return check(worksheet_write_number(m_book->sheet, lxw_row_t(row), lxw_col_t(column), value, format), row,
                 column);
}

bool SpreadsheetSink::writeBlank(int row, int column, const QColor &fill)
{
    if (!ready(row, column))
        return false;
    auto *format = static_cast<lxw_format *>(formatFor(fill));
    if (!format)
        return true;   // a blank without format is no cell at all
    return check(worksheet_write_blank(m_book->sheet, lxw_row_t(row), lxw_col_t(column), format), row, column);
}

bool SpreadsheetSink::scratchWritten()
{
    if (!m_constantMemory || !m_book || !m_book->sheet)
        return true;
    FILE *scratch = m_book->sheet->optimize_tmpfile;
    if (!scratch || (fflush(scratch) == 0 && !ferror(scratch)))
        return true;
    fail(QStringLiteral("无法写出表格的临时数据（第%1行之前）：磁盘已满或文件过大").arg(m_row + 1));
    return false;
}

bool SpreadsheetSink::save()
{
    if (m_saved)
        return true;
    if (!failed() && !m_book->sheet)
        newSheet(QStringLiteral("Sheet1"));
    scratchWritten();
    if (failed()) {
        m_book.reset();
        discardTemporary();
        return false;
    }
    lxw_workbook *book = m_book->book;
    m_book->book = nullptr;
    m_book.reset();
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        fail(QStringLiteral("无法写出表格文件 %1：%2").arg(QDir::toNativeSeparators(m_path), errorWords(closed)));
        discardTemporary();
        return false;
    }
    QFile::setPermissions(m_temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
    std::error_code error;
    std::filesystem::rename(filePath(m_temporary), filePath(m_path), error);
    if (error) {
        fail(QStringLiteral("无法用新文件替换 %1：%2")
                 .arg(QDir::toNativeSeparators(m_path), QString::fromLocal8Bit(error.message())));
        discardTemporary();
        return false;
    }
    m_saved = true;
    return true;
}
