#pragma once
// The pane of the document dialog that says who the document is for and how it is paid: the
// partner panel, the shipping-address panel and the payment pane, placed in their boxes. From
// the document's causal it decides the caption of the partner box ("Cliente", "Fornitore" or
// none), whether the partner is a customer or a supplier, and which panels can be edited. The
// owner sets the document and the window operation before creating the pane, and reads and
// sets the sub-panes directly.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CChildCliente;
class CChildSpedizione;
class CDomainDocumento;
class QGroupBox;

class CChildDocClienteFornitore : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDocClienteFornitore)
public:
    enum { IDD = 8201 };

    explicit CChildDocClienteFornitore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildDocClienteFornitore() override;

    void SetDocumento(CDomainDocumento* documento) { m_pDocumento = documento; }
    CDomainDocumento* GetDocumento() const { return m_pDocumento; }
    const QString& GetCaption() const { return m_strCaption; }

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    // The owner stores the document: nothing to write here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // The causal of the document applied to the caption and the panels.
    void ApplicaCausale();

    // The sub-panes, owned by the pane. The payment pane is null until its window is built.
    std::unique_ptr<CChildSpedizione> m_ChildSpedizione;
    std::unique_ptr<CChildCliente> m_ChildCliente;
    std::unique_ptr<CDorvoChildDialog> m_ChildPagamento;
    QGroupBox* m_groupCliente;
    QGroupBox* m_groupSpedizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDomainDocumento* m_pDocumento = nullptr;
    QString m_strCaption;
};
