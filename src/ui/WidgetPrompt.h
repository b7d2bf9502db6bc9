#pragma once

#include "platform/Prompt.h"

// Shows the program's messages, questions and file dialogs with Qt's own boxes, each box titled with the given
// text (the product's name, handed down by the program so that this layer needs nothing above it).
class WidgetPrompt : public Prompt::Backend
{
public:
    explicit WidgetPrompt(const QString& title);

    void message(const QString& text) override;
    Prompt::Button question(const QString& message,
                            const QString& explanation,
                            const QString& actionText,
                            bool showCancel,
                            const QString& cancelText) override;
    std::optional<QString> saveFileName(const QString& defaultName, const QString& filter) override;
    std::optional<QString> openFileName(const QString& filter) override;

private:
    QString m_title;
};
