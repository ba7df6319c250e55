#pragma once
// The branches and shipping addresses of one partner: a kind filter, a search by addressee,
// street and postal zone, the usual commands (insert offers a branch or a shipping address)
// and, in select mode, the chosen address.
#include "framework/lists/CDorvoListDialog.h"
#include <QVariantList>

class CSedeCompletaSet;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgListaSedeSpedizione : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaSedeSpedizione)
public:
    explicit CDlgListaSedeSpedizione(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaSedeSpedizione() override;

    void SetIdAzienda(long idAzienda) { m_lIdAzienda = idAzienda; }
    void SetRagioneSocialeAzienda(const QString& ragioneSociale) { m_strRagioneSociale = ragioneSociale; }
    // 0 all, 1 branches, 2 shipping addresses.
    void SetTipoIndirizzo(long tipo) { m_lTipoIndirizzo = tipo; }
    // The chosen address after OK in select mode (-1 none).
    long GetId() const { return m_lId; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    QLineEdit* m_editAzienda;
    QComboBox* m_comboTipo;
    QLineEdit* m_editInfo;
    QLineEdit* m_editVia;
    QLineEdit* m_editZona;
    QPushButton* m_btnAvviaRicerca;
    QPushButton* m_btnCancella;

    // The rows' colours.
    static constexpr COLORREF kSede = RGB(230, 242, 255);
    static constexpr COLORREF kPrimariaSpedizione = RGB(242, 255, 230);

protected:
    // The insert menu under the button: 1 "Nuova sede", 2 "Nuovo indirizzo di spedizione",
    // anything else nothing.
    virtual int ChooseInsertKind();

private:
    void OnAvviaRicerca();
    void OnCancella();
    void OnTipoChanged();
    // Writes the address into the row (inserted at `row` first when asked).
    void WriteRow(int row, CSedeCompletaSet& rs, bool insert);
    bool KindMatches(long fSpedizione) const;
    void SelectOnly(int row);

    long m_lIdAzienda = -1;
    QString m_strRagioneSociale;
    long m_lTipoIndirizzo = 0;
    QString m_strCondizione;
    QVariantList m_condizioneParams;
    long m_lId = -1;
};
