#pragma once

#include <QDialog>

class QLineEdit;

// The password prompt shown before a profile with a password is entered or
// deleted. It is kept between uses and starts empty each time it is shown.
class PasswordWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordWindow(QWidget *parent = nullptr);

    // Shows the prompt modally for a profile whose stored password value is
    // `storedPassword`; returns loginSucceeded() once it has closed.
    bool ask(const QString &storedPassword);

    bool loginSucceeded() const { return m_loginSucceeded; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void checkPassword();
    void centreOnScreen();

    QLineEdit *m_password = nullptr;
    QString m_storedPassword;
    bool m_loginSucceeded = false;
};
