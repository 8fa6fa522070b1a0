#pragma once

#include <QLineEdit>
#include <optional>

// An amount box of the rules editor (MaskEdBox1(k)): it opens showing the
// stored amount as plain digits and takes no typed digit until a key is
// pressed in it; that key switches it to seven digit places ("#######",
// "_" for an empty place), which the player fills. Only a box with all seven
// places filled holds a number then.
class AmountBox : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int Places = 7;

    explicit AmountBox(QWidget *parent = nullptr);

    void showAmount(qint32 amount);
    bool isPatterned() const { return m_patterned; }
    // The amount the box holds, nothing when it holds no whole number.
    std::optional<qint32> amount() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void switchToPlaces();

    bool m_patterned = false;
};
