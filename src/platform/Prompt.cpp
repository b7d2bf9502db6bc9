#include "platform/Prompt.h"

#include <QDebug>

namespace
{
// Used before the GUI installs its backend (and by tools without a GUI): nothing may block.
class LogBackend : public Prompt::Backend
{
public:
    void message(const QString& text) override
    {
        qWarning().noquote() << text;
    }
    Prompt::Button question(const QString& message, const QString&, const QString&, bool, const QString&) override
    {
        qWarning().noquote() << message;
        return Prompt::Button::Cancel;
    }
    std::optional<QString> saveFileName(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString&) override
    {
        return std::nullopt;
    }
};

LogBackend logBackend;
Prompt::Backend* current = &logBackend;
} // namespace

void Prompt::message(const QString& text)
{
    current->message(text);
}

Prompt::Button Prompt::question(const QString& message,
                                const QString& explanation,
                                const QString& actionText,
                                bool showCancel,
                                const QString& cancelText)
{
    return current->question(message, explanation, actionText, showCancel, cancelText);
}

std::optional<QString> Prompt::saveFileName(const QString& defaultName, const QString& filter)
{
    return current->saveFileName(defaultName, filter);
}

std::optional<QString> Prompt::openFileName(const QString& filter)
{
    return current->openFileName(filter);
}

void Prompt::setBackend(Backend* backend)
{
    current = backend ? backend : &logBackend;
}

Prompt::Backend* Prompt::backend()
{
    return current;
}
