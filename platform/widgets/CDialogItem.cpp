/*
 * Keeps each control's id as decimal text in its Qt object name, so setting, reading and finding
 * an id all rest on that one property, with no separate table.
 */
#include "platform/widgets/CDialogItem.h"

#include <QDialog>
#include <QList>
#include <QWidget>

void CDialogItem::SetID(QWidget* control, int id) {
    if (control)
        control->setObjectName(QString::number(id));
}

int CDialogItem::GetID(const QWidget* control) {
    if (!control)
        return 0;
    bool ok = false;
    const int id = control->objectName().toInt(&ok);
    return ok ? id : 0;
}

QWidget* CDialogItem::Find(const QWidget* window, int id) {
    if (!window)
        return nullptr;
    const QString name = QString::number(id);
    // Breadth first, so that a control of the window itself wins over a nested one.
    QList<const QWidget*> level{window};
    while (!level.isEmpty()) {
        QList<const QWidget*> next;
        for (const QWidget* parent : level) {
            const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* child : children) {
                // A child that is a window of its own is passed over together with everything
                // inside it.
                if (child->isWindow())
                    continue;
                if (child->objectName() == name)
                    return child;
                // An embedded dialog can match by its own id above, but its children are not
                // queued.
                if (!qobject_cast<QDialog*>(child))
                    next.append(child);
            }
        }
        level = next;
    }
    return nullptr;
}
