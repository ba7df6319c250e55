#pragma once
// The collaborators, of one own company or of all ("** Tutte **"), all of them ("TUTTI") or
// only those still working ("PRESENTI": no end date, or one after today): code, surname,
// name, title, birth date and company; a suspended collaborator's code cell is red. It manages
// them (operation 5) and is the collaborator picker of the whole program: one (6, the
// default; GetId and the texts after OK) or several (7; GetMultiSelect holds one map per row
// with "id", "cognome", "nome", "titolo" and "datanascita").
#include "framework/lists/CDorvoListDialog.h"
#include <memory>

class CBeanComboSocieta;
class CCollaboratoreCompletoSet;
class CExtComboBox;
class QComboBox;

class CDlgListaCollaboratori : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCollaboratori)
public:
    static constexpr UINT IDD = 5448;
    // The type drop-down's entries.
    enum { TIPO_TUTTI = 0, TIPO_PRESENTI = 1 };

    explicit CDlgListaCollaboratori(QWidget* parent = nullptr, CDatabase* database = nullptr);
    CDlgListaCollaboratori(UINT nTemplate, QWidget* parent, CDatabase* database);
    ~CDlgListaCollaboratori() override;

    // The company shown at start (not above 0: every company); locked, it cannot be changed.
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    void LockSocieta(bool lock) { m_bLockSocieta = lock; }

    // The chosen collaborator after OK in operation 6: -1 and empty texts when none.
    long GetId() const { return m_lId; }
    const QString& GetCognome() const { return m_strCognome; }
    const QString& GetNome() const { return m_strNome; }
    const QString& GetTitolo() const { return m_strTitolo; }
    const QString& GetDataNascita() const { return m_strDataNascita; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventMultiSelect() override;

    // Writes the record into the row (inserted there first when asked).
    void GestisciElementoLista(int row, CCollaboratoreCompletoSet& rs, bool insert);
    // The same for the collaborator with the id, when it exists. Database errors pass.
    void GestisciElementoLista(int row, long id, bool insert);

    CExtComboBox* m_comboSocieta;
    QComboBox* m_comboTipo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void Init(bool okCancel);
    bool SoloPresenti() const;
    void SelectOnly(int row);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    long m_lIdSocieta;
    bool m_bLockSocieta = false;
    long m_lId = -1;
    QString m_strCognome, m_strNome, m_strTitolo, m_strDataNascita;
};
