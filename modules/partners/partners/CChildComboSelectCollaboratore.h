#pragma once
// The collaborator selector: a combo box over the collaborators of one own company (surname,
// name, code), "..." to search, insert and choose in the collaborator list, "X" to clear. The
// company starts as the logged-in user's.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectCollaboratore : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectCollaboratore)
public:
    explicit CChildComboSelectCollaboratore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The company whose collaborators are listed from the next Load.
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }

protected:
    QString OnEventQueryWhere() override;
    // The collaborator list as a picker on the selector's company; OK takes its choice and
    // tells the listeners.
    void OnEventClickSelect() override;

private:
    long m_lIdSocieta;
};
