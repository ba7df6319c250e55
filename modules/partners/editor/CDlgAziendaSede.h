#pragma once
// The form that creates a partner together with its primary site (dialog 875): the partner's
// fields and pages, the site's type, address, reachability and external code. OK stores the
// partner, the site and the pages in one transaction; GetId then gives the new partner.
#include "partners/editor/CDlgAziendaBase.h"

class CChildIndirizzo;
class QComboBox;
class QFrame;

class CDlgAziendaSede : public CDlgAziendaBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgAziendaSede)
public:
    CDlgAziendaSede(QWidget* parent, CDatabase* database);
    ~CDlgAziendaSede() override;

    // The stored partner (0 until stored).
    long GetId() const { return m_lIdAzienda; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;

    void RiempiComboTipoSede();
    void SelezionaTipoSede();
    void MemorizzaTipoSede();
    void OnListaTipoSede();

    CChildIndirizzo* GetChildIndirizzo() const { return m_pIndirizzo; }
    long GetTipoSede() const { return m_lIdTipoSede; }

    QComboBox* m_comboTipoSede;
    QPushButton* m_btnTipoSede;
    QLineEdit* m_editCodEstSede;
    QPlainTextEdit* m_editRaggiungibilita;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void Comando(const std::function<void()>& command) override;
    void ColoraCampi() override;

private:
    // The site's checks after the partner's: type, postal zone, street.
    bool CheckSede();

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lIdTipoSede = -1;
    QString m_strRaggiungibilita;
    QString m_strCodEstSede;
};
