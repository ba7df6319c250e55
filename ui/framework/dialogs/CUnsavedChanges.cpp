#include "framework/dialogs/CUnsavedChanges.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CNumEdit.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace {

// A part of another field (a combo's edit or pop-up list, a spin box's edit, a list's cell
// editor or header filter): its owner counts.
bool isPartOfField(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// The rows of a model (and their children), each as its texts and check marks, sorted: a list
// sorted again by the user is no change.
void modelRows(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& rows) {
    const int columns = model->columnCount(parent);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QString line;
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model->index(row, column, parent);
            line += index.data(Qt::DisplayRole).toString() + u'\x1f' +
                    index.data(Qt::CheckStateRole).toString() + u'\x1e';
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first)) {
            QStringList children;
            modelRows(model, first, children);
            line += u'{' + children.join(u'\x1d') + u'}';
        }
        rows << line;
    }
}

QString listState(const QAbstractItemView* view) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (const auto* list = dynamic_cast<const CDorvoListCtrl*>(view)) {
        // The stored texts and the rows struck out (deleted on saving), each row folded into a
        // number of its own without building its text: a list of hundreds of rows is recorded
        // at every open. The numbers sorted, the state is the list's rows in any order.
        std::vector<quint64> rows;
        rows.reserve(size_t(list->GetItemCount()));
        const int columns = list->GetColumnCount();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            // FNV-1a over the characters, each text closed by a mark no text holds.
            quint64 h = list->IsItemStrikeOut(row) ? 0xcbf29ce484222325ULL : 0x84222325cbf29ce4ULL;
            for (int column = 0; column < columns; ++column) {
                const QString text = list->GetItemText(row, column);
                for (const QChar c : text)
                    h = (h ^ c.unicode()) * 0x100000001b3ULL;
                h = (h ^ 0x1e0000ULL) * 0x100000001b3ULL;
            }
            rows.push_back(h);
        }
        std::sort(rows.begin(), rows.end());
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rows.data()), qsizetype(rows.size() * sizeof(quint64))));
        return QString::fromLatin1(hash.result().toHex());
    }
    QStringList rows;
    if (view->model())
        modelRows(view->model(), view->rootIndex(), rows);
    std::sort(rows.begin(), rows.end());
    for (const QString& row : rows) {
        hash.addData(row.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// What a field shows, in a form that does not change with the focus; null for what is no field.
QString fieldState(const QWidget* widget) {
    if (const auto* edit = dynamic_cast<const CDecimalNumEdit*>(widget))
        return edit->Refusal().isEmpty() ? edit->Get_Number().ToString(LOCALE_INVARIANT)
                                         : QStringLiteral("?") + edit->text();
    if (const auto* edit = dynamic_cast<const CNumEdit*>(widget))
        return QString::number(edit->Get_Number(), 'g', 17);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return edit->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isCheckable() ? QString(button->isChecked() ? u'1' : u'0') : QString();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return QString::number(combo->currentIndex()) + u'\x1f' + combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        return listState(view);
    return {};
}

} // namespace

void CUnsavedChanges::Record(const QWidget* window) {
    m_fields.clear();
    if (!window)
        return;
    for (const QWidget* widget : window->findChildren<const QWidget*>()) {
        if (isPartOfField(widget, window))
            continue;
        QString state = fieldState(widget);
        if (!state.isNull())
            m_fields.push_back({widget, std::move(state)});
    }
}

bool CUnsavedChanges::HasChanged() const {
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [](const CField& f) { return f.widget && fieldState(f.widget) != f.state; });
}

bool CUnsavedChanges::HasTypedData(const QWidget* window) {
    for (const QLineEdit* edit : window->findChildren<const QLineEdit*>())
        if (edit->isModified() && !edit->text().isEmpty())
            return true;
    for (const QPlainTextEdit* edit : window->findChildren<const QPlainTextEdit*>())
        if (edit->document()->isModified() && !edit->toPlainText().isEmpty())
            return true;
    return false;
}

bool CUnsavedChanges::ConfirmDiscard(QWidget* owner) {
    return CMessageBoxUtility::AfxMessageBox(
               owner, QStringLiteral("I dati inseriti andranno persi.\n\nAnnullare comunque?"),
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
