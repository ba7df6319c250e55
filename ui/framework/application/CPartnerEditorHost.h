#pragma once
// The partner editor the main program offers to the windows of the partner libraries: a
// window asks it to insert a partner (with a relation preset: 0 any, 1 customer, 2 supplier)
// or to modify one. The main program installs its host at start-up; without one an insert
// tells the user that the partner editor is not available.
class QWidget;

class CPartnerEditorHost {
public:
    virtual ~CPartnerEditorHost() = default;

    // The new partner's id; -1 when none was inserted.
    virtual long InsertAzienda(QWidget* asking, int relation) = 0;
    // Whether the partner was saved.
    virtual bool ModificaAzienda(QWidget* asking, long id) = 0;

    // The host the windows use; null: none (the caller keeps ownership).
    static void Install(CPartnerEditorHost* host);
    static CPartnerEditorHost* Get();

    // Through the installed host; without one the message "L'editor dei soggetti non è
    // disponibile." and -1 / false.
    static long Insert(QWidget* asking, int relation);
    static bool Modify(QWidget* asking, long id);
};
