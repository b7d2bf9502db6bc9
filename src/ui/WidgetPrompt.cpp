/*
 * Implements the prompt backend with modal Qt dialogs parented to the active window: a message
 * with one OK button, a question with an action button and an optional cancel button, and the
 * standard open and save file dialogs. Each box runs its own event loop through exec() and returns
 * once the user answers. The file dialogs report a cancelled dialog, which Qt gives as an empty
 * name, as no value.
 */
#include "ui/WidgetPrompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

WidgetPrompt::WidgetPrompt(const QString& title)
    : m_title(title)
{
}

void WidgetPrompt::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, m_title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

Prompt::Button WidgetPrompt::question(const QString& message,
                                      const QString& explanation,
                                      const QString& actionText,
                                      bool showCancel,
                                      const QString& cancelText)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(m_title);
    box.setText(message);
    box.setInformativeText(explanation);
    QPushButton* action = box.addButton(actionText, QMessageBox::AcceptRole);
    // Without a cancel button Qt makes the action button the escape button, so Escape or the close button would
    // choose the action; a hidden cancel button takes those instead.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setVisible(showCancel);
    // An empty cancelText keeps the standard Cancel label.
    if (!cancelText.isEmpty()) {
        cancel->setText(cancelText);
    }
    // With the action as the default button, Enter chooses it.
    box.setDefaultButton(action);
    box.setEscapeButton(cancel);
    box.exec();
    // Any way out other than the action button, Escape and the close button included, counts as
    // Cancel.
    return box.clickedButton() == action ? Prompt::Button::Action : Prompt::Button::Cancel;
}

std::optional<QString> WidgetPrompt::saveFileName(const QString& defaultName, const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), defaultName, filter);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString> WidgetPrompt::openFileName(const QString& filter)
{
    const QString name = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(), filter);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}
