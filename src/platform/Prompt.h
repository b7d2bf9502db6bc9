#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The one way the program talks to the user through modal boxes and file dialogs. The GUI installs a backend that
// shows real boxes; tests install one that answers from a queue and records what was shown, so nothing blocks.
class Prompt
{
public:
    enum class Button
    {
        Ok,
        Cancel,
        Action,
    };

    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void message(const QString& text) = 0;
        virtual Button question(const QString& message,
                                const QString& explanation,
                                const QString& actionText,
                                bool showCancel,
                                const QString& cancelText)
            = 0;
        virtual std::optional<QString> saveFileName(const QString& defaultName, const QString& filter) = 0;
        virtual std::optional<QString> openFileName(const QString& filter) = 0;
    };

    // A modal message with one text and an OK button.
    static void message(const QString& text);
    // A question with a message, an explanation, an action button and, when showCancel, a cancel button, captioned
    // cancelText when given (where cancelling does more than leave things as they are, such as quitting). Escape and
    // the close button cancel. Returns Button::Action when the user chose the action.
    static Button question(const QString& message,
                           const QString& explanation,
                           const QString& actionText,
                           bool showCancel = true,
                           const QString& cancelText = {});
    // nullopt when the user cancels.
    static std::optional<QString> saveFileName(const QString& defaultName, const QString& filter = {});
    static std::optional<QString> openFileName(const QString& filter = {});

    // While one lives, messages are kept instead of shown, for work that must not wait for the user while it holds
    // something (a lock on the company file); questions and file dialogs are not held. show() shows the kept
    // messages in order and ends the holding; so does the end of its life, should show() not have run. Nests; the
    // messages of an inner one that ends go to the outer ones still holding.
    class HeldMessages
    {
    public:
        HeldMessages();
        ~HeldMessages();
        HeldMessages(const HeldMessages&) = delete;
        HeldMessages& operator=(const HeldMessages&) = delete;
        void show();

    private:
        friend class Prompt;
        HeldMessages* m_outer = nullptr;
        QStringList m_texts;
        bool m_holding = true;
    };

    // Takes no ownership. nullptr restores the default, which writes messages to the log and cancels everything.
    static void setBackend(Backend* backend);
    static Backend* backend();
};
