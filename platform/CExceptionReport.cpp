/*
 * Turns a captured exception into the text the user reads and puts it in a message box. Show takes
 * its wording from Text, and an empty text means that no box appears. The installed database
 * explainer is the one piece of shared state; a mutex guards it, so it can be replaced while
 * another thread reports an error.
 */
#include "platform/CExceptionReport.h"

#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include <QMutex>

namespace {

struct ExplainerState {
    QMutex mutex;
    CExceptionReport::DBExplainer explainer;
};

ExplainerState& explainerState() {
    static ExplainerState s;
    return s;
}

CExceptionReport::DBExplainer currentExplainer() {
    // Hands out a copy, so the lock is released before the explainer runs. An explainer that
    // called SetDBExplainer under this non-recursive mutex would block itself.
    QMutexLocker lock(&explainerState().mutex);
    return explainerState().explainer;
}

const char* const kUnknown = "Si è verificato un errore imprevisto: l'operazione non è stata completata.";

} // namespace

QString CExceptionReport::Text(const std::exception_ptr& e) {
    if (!e)
        return QString();
    try {
        std::rethrow_exception(e);
    } catch (const CDBException& db) {
        if (const DBExplainer explain = currentExplainer())
            return explain(db);
        return db.m_strError;
    } catch (const CUserException&) {
        return QString();
    } catch (const std::exception& other) {
        const QString text = QString::fromUtf8(other.what());
        return text.isEmpty() ? QString::fromUtf8(kUnknown) : text;
    } catch (...) {
    }
    return QString::fromUtf8(kUnknown);
}

void CExceptionReport::Show(QWidget* owner, const std::exception_ptr& e) noexcept {
    try {
        const QString text = Text(e);
        if (text.isEmpty())
            return; // already told, or nothing in flight
        MessageBoxRequest request;
        request.text = text;
        request.type = MB_OK | MB_ICONSTOP;
        request.parent = owner;
        CMessageBoxService::Show(request);
    } catch (...) {
        // Telling the user failed too: nothing more can be done here.
    }
}

CExceptionReport::DBExplainer CExceptionReport::SetDBExplainer(DBExplainer explainer) {
    QMutexLocker lock(&explainerState().mutex);
    // The swap leaves the previous explainer in the by-value parameter, ready to be returned.
    std::swap(explainerState().explainer, explainer);
    return explainer;
}
