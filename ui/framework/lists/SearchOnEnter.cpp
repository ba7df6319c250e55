/*
 * One event filter object is shared by all the fields: it catches Enter before the field handles
 * it, runs the search and swallows the key, while other events take the normal path.
 */
#include "framework/lists/SearchOnEnter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Runs the search on Enter in the fields it watches; the key goes no further.
class CSearchOnEnterFilter : public QObject {
public:
    CSearchOnEnterFilter(QObject* parent, std::function<void()> search)
        : QObject(parent), m_search(std::move(search)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter is swallowed even when no search was given.
                if (m_search)
                    m_search();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_search;
};

} // namespace

void SearchOnEnter(const QList<QLineEdit*>& fields, std::function<void()> search) {
    if (fields.isEmpty())
        return;
    // The first field owns the filter, so deleting that field also ends Enter handling in the
    // others.
    auto* filter = new CSearchOnEnterFilter(fields.first(), std::move(search));
    for (QLineEdit* field : fields)
        field->installEventFilter(filter);
}
