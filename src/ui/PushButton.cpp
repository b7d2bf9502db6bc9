/*
 * Clicks and Press() both emit Pressed, so handlers see one signal.
 */
#include "ui/PushButton.h"

PushButton::PushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, &PushButton::Pressed);
}

void PushButton::Press()
{
    emit Pressed();
}
