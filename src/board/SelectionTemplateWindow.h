#pragma once

#include "board/SelectionTemplates.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QTableWidget;
class SavedSelections;

// The selection-template window "选号模板": the nine step kinds, the steps of
// the template, and the commands to add a step, delete one and run the
// template. It stays open beside the main window; running asks its owner
// (runRequested) to replay the steps on the board.
class SelectionTemplateWindow : public QWidget
{
    Q_OBJECT

public:
    SelectionTemplateWindow(const QString &workbenchPath, SavedSelections &saved, QWidget *parent = nullptr);

    // Opens the template table (restoring a missing file from the template).
    // False when it cannot be opened; the message was shown.
    bool load();

    // The value of the step being added.
    qint16 intSelect = 0;

    SelectionTemplates &templates() { return m_templates; }
    QListWidget *stepKinds() const { return m_kinds; }
    QTableWidget *stepGrid() const { return m_grid; }

    void addStep();       // "添加到模板(&A)"
    void deleteStep();    // "从模板删除(&D)"
    void runTemplate();   // "使用模板选号(&M)"

signals:
    void runRequested(const QList<SelectionTemplateStep> &steps);

private:
    void listSteps();
    // The value of a step kind, asked from the player; none when the step is not to be added.
    std::optional<int> askValue(int code);
    void reportFailure(const DatabaseError &error);

    SelectionTemplates m_templates;
    SavedSelections &m_saved;
    QListWidget *m_kinds = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_run = nullptr;
};
