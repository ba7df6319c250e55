#pragma once
// The collaborators associated with an own company (table SOCIETA_COLLABORATORE): pick the
// company, move collaborators between those available (without an end date, not yet
// associated) and those associated, save the company's whole association at once. A change
// of company with unsaved moves asks first.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <memory>

class CBeanComboSocieta;
class CExtComboBox;
class QListWidget;
class QPushButton;

class CDlgCollaboratoriSocieta : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCollaboratoriSocieta)
public:
    static constexpr UINT IDD = 5600;

    explicit CDlgCollaboratoriSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCollaboratoriSocieta() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // Rewrites the company's association from the associated list, all or nothing; false (the
    // error shown, the moves kept) when the database refused.
    bool OnEventUpdate() override;

    void OnBnClickedLcolsocAdd();
    void OnBnClickedLcolsocRemove();
    void OnBnClickedLcolsocSave();
    void OnSelchangeLcolsocSocieta();

    bool IsModificato() const { return m_bModificato; }
    long GetIdSocieta() const { return m_lIdSocieta; }

    CExtComboBox* m_comboSocieta;
    QListWidget* m_listDisponibili;
    QListWidget* m_listAssociati;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnRimuovi;
    QPushButton* m_btnSalva;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Moves the selected items to the end of the other list, in their order.
    void Sposta(QListWidget* from, QListWidget* to);
    // The rows of the query (bound to the company) into the list: COLLAB with its ID.
    void Riempi(QListWidget* list, const char* sql);
    void SetModificato(bool modificato);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    long m_lIdSocieta = -1;
    bool m_bModificato = false;
};
