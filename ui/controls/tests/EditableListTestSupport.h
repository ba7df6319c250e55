/*
 * Provides a dialog that owns an editable list, plus helpers to add columns, let events run and
 * find open editors. The list calls back into the dialog, which stores each notice as a Notice and
 * returns the value the test put in the answers table. Tests change the table or set onBegin
 * before opening an editor, and afterwards read the notices in order of arrival.
 */
#pragma once
// The owner of the editable-list tests: a dialog with the list, a second field and the OK
// and Cancel buttons, recording every notice of the list and answering from a table.
#include "ListTestSupport.h"

#include "controls/CDorvoListEditableChildCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListOwner.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

struct Notice {
    int code = 0;
    int row = -1;
    int column = -1;
    // Tells a null text pointer from an empty text; both leave the text field empty. The tests
    // read a null text at the end of an edit as a cancel.
    bool hasText = false;
    std::string text;
    int length = 0;
    LPARAM param = 0;
    UINT mask = 0;
};

class OwnerDialog : public QDialog, public CDorvoListOwner {
public:
    // The answers: LVN_BEGINLABELEDIT 0 allows, LVN_ENDLABELEDIT 1 accepts, LVN_ITEMCHANGING 0 allows.
    std::map<int, int> answers{{LVN_BEGINLABELEDIT, 0}, {LVN_ENDLABELEDIT, 1}, {LVN_ITEMCHANGING, 0}};
    // Runs inside the begin notice, before the answer is returned, so a test can fill the editor
    // while the list is still opening it.
    std::function<void(const NMLVDISPINFO&)> onBegin;
    std::vector<Notice> notices;
    // The cell texts of row 0 when the dialog was accepted.
    QStringList acceptedRow;
    bool wasAccepted = false;
    bool wasRejected = false;

    CDorvoListEditableCtrl* list;
    QLineEdit* other;
    QPushButton* ok;
    QPushButton* cancel;

    explicit OwnerDialog(bool edit = true, bool navigable = false) {
        auto* layout = new QVBoxLayout(this);
        list = new CDorvoListEditableCtrl(true, true, true, true, navigable, edit, true, this);
        layout->addWidget(list);
        other = new QLineEdit(this);
        layout->addWidget(other);
        ok = new QPushButton(QStringLiteral("OK"), this);
        // As the default button, OK would be clicked by an Enter that got through to the dialog,
        // and wasAccepted would show it.
        ok->setDefault(true);
        cancel = new QPushButton(QStringLiteral("Annulla"), this);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Shown and active (again after a pop-up took the activation away).
    bool Show() {
        // The size is set for a hidden dialog only, so a second call keeps the current geometry.
        if (!isVisible())
            resize(640, 420);
        show();
        activateWindow();
        windowHandle()->requestActivate();
        const bool active = QTest::qWaitForWindowActive(this);
        // Focus goes to the list even when the activation timed out; the caller learns of that
        // from the result.
        list->setFocus();
        return active;
    }

    void accept() override {
        wasAccepted = true;
        // The row is read before the base class closes the dialog, so it shows what the cells held
        // at the moment of acceptance.
        for (int c = 0; c < list->GetColumnCount(); ++c)
            acceptedRow << list->GetItemText(0, c);
        QDialog::accept();
    }
    void reject() override {
        wasRejected = true;
        QDialog::reject();
    }

    int OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) override {
        record(info);
        if (onBegin)
            onBegin(info);
        // The lookup gives 0 for a code a test has erased, which here means that editing is
        // allowed.
        return answers[LVN_BEGINLABELEDIT];
    }
    int OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) override {
        record(info);
        return answers[LVN_ENDLABELEDIT];
    }
    void OnListItemChanged(CDorvoListCtrl*, const NMLISTVIEW& info) override { record(info); }
    int OnListItemChanging(CDorvoListCtrl*, const NMLISTVIEW& info) override {
        record(info);
        return answers[LVN_ITEMCHANGING];
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Notice& n : notices)
            codes.push_back(n.code);
        return codes;
    }
    // Searches from the newest notice back and gives null when there is none. The pointer refers
    // into the vector, so the next notice may invalidate it.
    const Notice* Last(int code) const {
        for (auto it = notices.rbegin(); it != notices.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

private:
    void record(const NMLVDISPINFO& info) {
        EXPECT_EQ(info.hdr.hwndFrom, list);
        Notice n;
        n.code = info.hdr.code;
        n.row = info.item.iItem;
        n.column = info.item.iSubItem;
        n.hasText = info.item.pszText != nullptr;
        // The text is copied, so the record stays readable after the callback has returned.
        n.text = n.hasText ? info.item.pszText->toStdString() : std::string();
        n.length = info.item.cchTextMax;
        n.param = info.item.lParam;
        n.mask = info.item.mask;
        notices.push_back(n);
    }
    // Change notices carry no text here, so hasText, text, length and param keep their defaults.
    void record(const NMLISTVIEW& info) {
        EXPECT_EQ(info.hdr.hwndFrom, list);
        Notice n;
        n.code = info.hdr.code;
        n.row = info.iItem;
        n.column = info.iSubItem;
        n.mask = info.uChanged;
        notices.push_back(n);
    }
};

// A column with its data type and edit kind.
inline int AddEditColumn(CDorvoListCtrl& list, const QString& title, CDorvoListColumnInfo::EType type,
                         CDorvoListColumnInfo::EEditType editKind, int width = 90, int fmt = LVCFMT_LEFT) {
    // The column count is the index of the next free place, so the column goes at the end.
    const int index = list.GetColumnCount();
    CDorvoListColumnInfo info = MakeColumn({title, type, width, fmt}, index);
    info.m_editType = editKind;
    return list.InsertColumn(index, info);
}

// Pending events run and editors closed by the view deleted.
inline void Settle() {
    QApplication::processEvents();
    // Plain event processing can leave deferred deletions waiting, so they are sent explicitly;
    // without this a closed editor could still be found among the viewport's children. The last
    // pass runs whatever the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The in-place editors open over the list.
template <class Editor = QWidget> std::vector<Editor*> OpenEditors(CDorvoListCtrl& list) {
    // Looks at direct children of the viewport and keeps those that are both of the wanted type
    // and in-place editors, so other child widgets are not counted. With the default type it finds
    // editors of every kind.
    std::vector<Editor*> editors;
    for (QObject* child : list.viewport()->children())
        if (auto* e = dynamic_cast<Editor*>(child); e && dynamic_cast<CDorvoListEditableChildCtrl*>(child))
            editors.push_back(e);
    return editors;
}
