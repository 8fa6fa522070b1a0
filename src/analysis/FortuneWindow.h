#pragma once

#include "analysis/FortuneCycles.h"
#include "platform/InputMessages.h"

#include <QDialog>
#include <array>

class ChartSurface;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Tamrik彩票购买个人运势计算预测": three cycles of 23, 28 and 33 days from the
// player's birthday and their weighted sum, the fortune curve, over 360 days
// from a date, with the fortune index and level of that date. Birthday and
// buyer type are kept in the settings of "Marn".
class FortuneWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FortuneWindow(QWidget *parent = nullptr);
    ~FortuneWindow() override;

    ChartSurface *cyclePicture(int index) const;   // Picture1(0..2): 23, 28, 33 days
    ChartSurface *fortunePicture() const { return m_fortune; }
    QLineEdit *box(int index) const;               // Text1..Text4
    QLabel *dateLabel(int index) const;            // Label1(0..12)
    QRadioButton *buyerOption(int type) const;     // Option1..Option4
    QPushButton *button(const QString &name) const;
    int buyerType() const { return m_buyerType; }
    QDate birthday() const { return m_birthday; }
    FortuneCycles::Weights weights() const { return m_weights; }

    // "绘运势图(&D)" with the current weights.
    void drawFortune();

    static inline const QString Caption = QStringLiteral("Tamrik彩票购买个人运势计算预测");
    static inline const QString EarlierDateText = QStringLiteral("输入时间必须比您的生日大,请重新输入");
    static inline const QString BadDateText = QStringLiteral("输入时间错误,请重新输入");
    static inline const QString &InputErrorTitle = InputMessages::Title;

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void load();
    void saveSettings();
    void chooseBuyerType(int type);
    void enterBirthday();
    void enterDate();
    void failDrawing();
    QLabel *addLabel(const QString &name, const QString &text, const QRect &twips);
    QPushButton *addButton(const QString &name, const QString &text, const QRect &twips);

    int m_buyerType = FortuneCycles::DefaultBuyerType;
    FortuneCycles::Weights m_weights;
    QDate m_birthday;
    std::array<ChartSurface *, 3> m_cycles{};
    ChartSurface *m_fortune = nullptr;
    std::array<QLineEdit *, 5> m_boxes{};
    std::array<QLabel *, 13> m_dateLabels{};
    std::array<QRadioButton *, 5> m_options{};
    QLabel *m_dateCaption = nullptr;
    QLabel *m_indexCaption = nullptr;
    QLabel *m_levelCaption = nullptr;
    bool m_saved = false;
};
