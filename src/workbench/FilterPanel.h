#pragma once

#include "workbench/ParameterRegistry.h"
#include "workbench/WorkbenchForm.h"

#include <QHash>
#include <QScrollArea>

class HistoryCache;
class PanelValues;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QStackedWidget;

// The filter panel of a workbench window, built from the parameter registry
// of the window's ball set: the parameter rows in their frames (each with its
// filter option, range boxes, count and value boxes and period list), the
// statistics modes, keep or exclude, the integrated filter's choices and
// tolerance, the position choice, the custom interval and the template
// browser. Every control carries its form's control name as its objectName.
//
// A filter finds its controls by meaning:
//     const ParameterRow *row = panel->registry().row(Parameter::Zone2Count);
//     double low = TextNumbers::lenient(panel->box(Parameter::Zone2Count, BoxRole::Low)->text());
// so the same code serves both ball sets although the names differ.
class FilterPanel : public QScrollArea
{
    Q_OBJECT

public:
    explicit FilterPanel(const WorkbenchForm &form, QWidget *parent = nullptr);

    const WorkbenchForm &form() const { return m_form; }
    const ParameterRegistry &registry() const { return m_registry; }

    // --- Controls by meaning (nullptr when the ball set has no such parameter) ---
    QLineEdit *box(Parameter parameter, BoxRole role) const;
    QRadioButton *option(Parameter parameter) const;
    QComboBox *periodList(Parameter parameter) const;
    // The integrated filter's tick box of a parameter.
    QCheckBox *integratedChoice(Parameter parameter) const;

    // --- Controls by their control name: "Text9(3)", "Combo1(20)", "Check1(31)" ---
    QWidget *control(const QString &name) const;
    template <typename T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }
    QComboBox *periodList(int k) const;
    QCheckBox *integratedChoice(int k) const;
    QScrollBar *templateBrowser() const { return m_templateBrowser; }

    // Every box, tick box and option of the panel as it stands now.
    PanelValues values() const;

    // --- The panel's modes ---
    bool keepMode() const;          // Option1(0) "保留"
    bool listMode() const;          // Option36: filters judge against listed values
    bool averageMode() const;       // Option21 "均值差幅"
    // Combo2: the percentage of the mean band; 0 for a text that is no number.
    int spreadPercent() const;

    // The two looks of the panel: ranges, or counts with their lists and the
    // custom interval's number set.
    void applyRangeLook();
    void applyListLook();
    bool showsListLook() const;

    // The load's set-up: the period lists, then every row's suggested range,
    // then its most frequent values, from the whole history.
    void setUp(const HistoryCache &history);
    // One row's suggestions over the draws after idxFrom.
    void fillRange(const ParameterRow &row, const HistoryCache &history, int idxFrom);
    void fillFrequentValues(const ParameterRow &row, const HistoryCache &history, int idxFrom);

    // The template browser ranges over the steps of `moban` (at least 1).
    void setTemplateSteps(int steps);

Q_SIGNALS:
    void keepModeChanged(bool keep);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildParameterFrame(const ParameterFrame &frame);
    QWidget *buildModeFrames();
    QWidget *buildIntegratedFrame();
    QWidget *buildPositionFrame();
    void addPositionBoxes(QGroupBox *frame, int first, int last);
    QWidget *buildIntervalFrame();
    QWidget *buildTemplateFrame();
    // Frame3: the number, group, template and history filters of the ball set.
    QWidget *buildNumberFilterFrame();

    QLineEdit *addBox(const QString &array, int index, const QString &text, int width, KeyRule rule,
                      const QString &mask = QString());
    QRadioButton *addOption(const QString &name, const QString &caption);
    QComboBox *addPeriodList(int k);
    QLabel *addLabel(const QString &text);
    void remember(QWidget *widget, const QString &name);
    void fillPeriodLists();
    void connectModes();
    void setIntervalCaptions(const QString &caption);
    QString positionCaption(int k) const;
    void applyDesignColour(QRadioButton *option) const;

    static bool passesValueRule(const QString &typed);

    WorkbenchForm m_form;
    const ParameterRegistry &m_registry;
    QHash<QString, QWidget *> m_controls;
    QList<QStackedWidget *> m_lookStacks;   // page 0 the ranges, page 1 the lists
    QScrollBar *m_templateBrowser = nullptr;
    bool m_listLook = false;
};
