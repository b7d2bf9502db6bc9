#include "DeleteOutOfMemory.h"

#include "app/VellumcordLite.h"
#include "platform/SQLiteDatabase.h"
#include "support/MemoryLimit.h"
#include "support/TestPrompt.h"

ChildRun deleteOutOfMemory(const QString& file, const DeleteOutOfMemorySteps& steps)
{
    return runInChild([&]() -> QByteArray {
        // The parent's connection is left alone; the child works on its own.
        (void)App().gDB.release();
        App().gDB = std::make_unique<SQLiteDatabase>(file);
        App().gDB->Connect();
        if (!steps.show()) {
            return "not shown";
        }
        // SQLite's read of the row fits; the text made of it does not.
        TestPrompt& prompt = TestPrompt::get();
        prompt.queueAnswer(Prompt::Button::Action, [] { limitMemory(kLongField * 3 / 2); });
        steps.pressDelete();
        liftMemoryLimit();
        const QByteArray seen = prompt.takeMessages().join(QLatin1Char('|')).toUtf8();
        prompt.takeQuestions();
        const QByteArray mode = steps.mode().toUtf8();
        steps.editAndSave();
        return seen + " / " + mode;
    });
}
