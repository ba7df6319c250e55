#pragma once
// The pane of a document that says where its goods go: the partner's addresses in a
// two-column combo ("IDEM" first: the partner's own address), the preferred shipping address
// chosen at first, and the destination text the document stores, composed from the chosen
// address or typed by hand.
#include "framework/dialogs/CDorvoChildDialog.h"

class CDorvoComboBox;
class QPlainTextEdit;
class QPushButton;

class CChildSpedizione : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildSpedizione)
public:
    explicit CChildSpedizione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildSpedizione() override;

    // The partner; another partner forgets the texts of the chosen entry.
    void SetId(long idAzienda);
    long GetId() const { return m_lIdAzienda; }
    // The chosen address, -1 for "IDEM" or none.
    long GetIdIndirizzo() const { return m_lIdIndirizzo; }
    void SetDocSpedizione(const QString& text) { m_strDocSpedizione = text; }
    const QString& GetDocSpedizione() const { return m_strDocSpedizione; }
    const QString& GetRagioneSociale() const { return m_strRagioneSociale; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // The owner stores the destination text: nothing to write here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // The chosen entry becomes the address and composes the destination text.
    void OnSelChangeIndirizzo();

    CDorvoComboBox* m_comboIndirizzo;
    QPushButton* m_btnLista;
    QPushButton* m_btnRicarica;
    QPlainTextEdit* m_editDocSpedizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CaricaIndirizzi();
    void SelezionaIndirizzo();
    bool CheckSoggetto();
    void OnLista();
    void OnRicarica();

    long m_lIdAzienda = -1;
    QString m_strRagioneSociale;
    long m_lIdIndirizzo = -1;
    QString m_strTesto1;
    QString m_strTesto2;
    QString m_strDocSpedizione;
};
