#pragma once
// What the forms and the wizard share before they throw away what the user entered: whether a
// window's fields show something else than when they were recorded, whether the user typed
// into its text fields, and the one question that lets the user keep them.
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

class CUnsavedChanges {
public:
    // Records what the window's fields show now: texts, check marks, combo choices, the
    // rows of its lists (in any order) and the values of its number edits.
    void Record(const QWidget* window);
    void Clear() { m_fields.clear(); }
    bool IsRecorded() const { return !m_fields.empty(); }
    // Whether a field recorded shows something else now; fields made since are not looked at.
    bool HasChanged() const;

    // Something the user typed into the window's text fields (and the program did not replace).
    static bool HasTypedData(const QWidget* window);
    // "I dati inseriti andranno persi. Annullare comunque?" (Yes and No, No the default),
    // owned by the window: true when the user answers Yes.
    static bool ConfirmDiscard(QWidget* owner);

private:
    struct CField {
        QPointer<const QWidget> widget;
        QString state;
    };
    std::vector<CField> m_fields;
};
