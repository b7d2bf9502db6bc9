#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QMenuBar;

// Keeps a text field's selection while its window's menu bar holds the keyboard focus. A QLineEdit drops its
// selection when the focus leaves for the menu bar (Alt, or an Alt+letter menu key), so an Edit item chosen by
// keyboard would find nothing to copy, cut or delete; the selection is put back when the focus returns, before the
// item runs.
class SelectionKeeper : public QObject
{
    Q_OBJECT
public:
    // Watches the application's focus changes for as long as `bar` lives.
    explicit SelectionKeeper(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keep(QObject* watched);
    void giveBack(QObject* watched, Qt::FocusReason reason);

    QMenuBar* m_bar;
    QPointer<QLineEdit> m_field;
    QString m_text;
    int m_start = 0;
    int m_length = 0;
    bool m_cursorAtStart = false;
};
