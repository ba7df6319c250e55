/*
 * Keeps one prompt handler for the whole process behind a mutex.
 */
#include "dblib/FormulaVariablePrompt.h"

#include <QMutex>

namespace {

struct PromptState {
    QMutex mutex;
    FormulaPromptHandler handler;
};

PromptState& state() {
    static PromptState s;
    return s;
}

} // namespace

bool FormulaVariablePrompt::Ask(const QString& formula, QMap<QString, Decimal>& values) {
    FormulaPromptHandler handler;
    {
        // Only the copy is made under the lock: a handler that calls SetHandler while it runs
        // would otherwise deadlock on this non-recursive mutex.
        QMutexLocker lock(&state().mutex);
        handler = state().handler;
    }
    // Without a handler nobody can answer: as a user who cancels.
    return handler ? handler(formula, values) : false;
}

FormulaPromptHandler FormulaVariablePrompt::SetHandler(FormulaPromptHandler handler) {
    QMutexLocker lock(&state().mutex);
    // After the swap the parameter holds the previous handler.
    std::swap(state().handler, handler);
    return handler;
}
