#pragma once

#include <QDialog>

class FlexGrid;
class HistoryCache;

// The co-occurrence table: how often two reds came in one draw ("2项相关"),
// or two reds together with a chosen third ("3项相关"); the right button
// switches between the two.
class CoOccurrenceWindow : public QDialog
{
    Q_OBJECT

public:
    CoOccurrenceWindow(const HistoryCache &history, int redMax, QWidget *parent = nullptr);

    FlexGrid *grid() const { return m_grid; }
    // The pair table.
    void showPairs();
    // Asks for a number and shows its triple table; leaves the table as it
    // was when the player leaves the question.
    void showTriples();

    static inline const QString PairEntry = QStringLiteral("2项相关");
    static inline const QString TripleEntry = QStringLiteral("3项相关");

private:
    void offerPopup(const QPoint &globalPosition);

    const HistoryCache &m_history;
    int m_redMax;
    FlexGrid *m_grid = nullptr;
};
