#pragma once
// The form of one advertising site (IMPIANTO): codes, short description, dates, cost and
// price, state, medium, category, circuit and zone (each combo with "..." to its list), the
// address (town mandatory), concessionaire and owner, the photo and the characteristics. It
// inserts (1), modifies (2) or shows (3) a site; the planning opens it to show. The site is
// stored in one transaction; the photo it replaces leaves the photo folder only once that is
// committed.
#include "data/advertising/CDomainImpianto.h"
#include "framework/dialogs/CDorvoFormDialog.h"

#include <QList>
#include <memory>

class CBeanComboCategoriaImpianto;
class CBeanComboCircuitoImpianto;
class CBeanComboLongData;
class CBeanComboMezzoPubblicitario;
class CBeanComboStatoImpianto;
class CBeanComboZona;
class CChildIndirizzo;
class CDecimalCurrencyEdit;
class CExtComboBox;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgImpianto : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgImpianto)
public:
    enum {
        IDD = 22400,
        IDC_IMPIANTO_CIMASA = 22401,
        IDC_IMPIANTO_INPE = 22402,
        IDC_IMPIANTO_DESCRIZIONE = 22403,
        IDC_IMPIANTO_DATA_INSTALLAZIONE = 22404,
        IDC_IMPIANTO_DATA_RIMOZIONE = 22405,
        IDC_IMPIANTO_CON_RIMOZIONE = 22406,
        IDC_IMPIANTO_STATO = 22407,
        IDC_IMPIANTO_STATO_SEL = 22408,
        IDC_IMPIANTO_COSTO = 22409,
        IDC_IMPIANTO_PREZZO = 22410,
        IDC_IMPIANTO_MEZZO = 22411,
        IDC_IMPIANTO_MEZZO_SEL = 22412,
        IDC_IMPIANTO_CONCESSIONARIO = 22413,
        IDC_IMPIANTO_CONCESSIONARIO_SEL = 22414,
        IDC_IMPIANTO_CONCESSIONARIO_CANC = 22415,
        IDC_IMPIANTO_PROPRIETARIO = 22416,
        IDC_IMPIANTO_PROPRIETARIO_SEL = 22417,
        IDC_IMPIANTO_PROPRIETARIO_CANC = 22418,
        IDC_IMPIANTO_CATEGORIA = 22419,
        IDC_IMPIANTO_CATEGORIA_SEL = 22420,
        IDC_IMPIANTO_CIRCUITO = 22421,
        IDC_IMPIANTO_CIRCUITO_SEL = 22422,
        IDC_IMPIANTO_FOTO = 22423,
        IDC_IMPIANTO_FOTO_SEL = 22424,
        IDC_IMPIANTO_FOTO_CANC = 22425,
        IDC_IMPIANTO_FOTO_VIEW = 22426,
        IDC_IMPIANTO_ZONA = 22427,
        IDC_IMPIANTO_ZONA_SEL = 22428,
        IDC_IMPIANTO_INDIRIZZO = 22429,
        IDC_IMPIANTO_CARATTERISTICHE = 22430,
    };

    CDlgImpianto(QWidget* parent, CDatabase* database);
    ~CDlgImpianto() override;

    long GetId() const { return m_impianto.Get_ID(); }
    void SetId(long id) { m_impianto.Set_ID(id); }
    CDomainImpianto& Impianto() { return m_impianto; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnBnClickedImpiantoStatoSel();
    void OnBnClickedImpiantoMezzoPubblicitarioSel();
    void OnBnClickedImpiantoCategoriaSel();
    void OnBnClickedImpiantoCircuitoSel();
    void OnBnClickedImpiantoZonaSel();
    void OnCbnSelchangeImpiantoStato();
    void OnCbnSelchangeImpiantoMezzoPubblicitario();
    void OnCbnSelchangeImpiantoCategoria();
    void OnCbnSelchangeImpiantoCircuito();
    void OnCbnSelchangeImpiantoZona();
    void OnBnClickedImpiantoConcessionarioSel();
    void OnBnClickedImpiantoConcessionarioCanc();
    void OnBnClickedImpiantoProprietarioSel();
    void OnBnClickedImpiantoProprietarioCanc();
    void OnBnClickedImpiantoFotoSel();
    void OnBnClickedImpiantoFotoCanc();
    void OnBnClickedImpiantoFotoView();

    // The file "V" shows: a photo not yet filed (not a bare file name) as picked, a filed
    // one from the photo folder; empty when there is none to show.
    QString PercorsoFoto() const;

    CChildIndirizzo* Indirizzo() const { return m_pIndirizzo; }
    QLineEdit* EditCimasa() const { return m_editCimasa; }
    QLineEdit* EditDescrizione() const { return m_editDescrizione; }
    QLineEdit* EditFoto() const { return m_editFoto; }
    QLineEdit* EditConcessionario() const { return m_editConcessionario; }
    QLineEdit* EditProprietario() const { return m_editProprietario; }
    QDateEdit* DataInstallazione() const { return m_dataInstallazione; }
    QCheckBox* CheckRimozione() const { return m_chkRimozione; }
    CExtComboBox* ComboStato() const { return m_comboStato; }
    CExtComboBox* ComboMezzo() const { return m_comboMezzo; }
    CExtComboBox* ComboCategoria() const { return m_comboCategoria; }
    CExtComboBox* ComboCircuito() const { return m_comboCircuito; }
    CExtComboBox* ComboZona() const { return m_comboZona; }
    QPushButton* BottoneFotoView() const { return m_btnFotoView; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void FromDomainToDialog();
    void FromDialogToDomain();
    bool CheckFields();
    // The field colours (OnCtlColor): none in view mode.
    void OnCtlColor();

private:
    // The five combos, in the order state, medium, circuit, category, zone.
    QList<CBeanComboLongData*> Combos() const;
    bool Salva(bool nuovo);
    // The list of a combo's table in select mode; afterwards the combo's rows again, with the
    // list's choice after OK.
    template <class TList> void ScegliDaLista(CBeanComboLongData& bean);
    // A partner chosen in the selection; false when none was.
    bool ScegliAzienda(long* id, QString* ragioneSociale);

    CDomainImpianto m_impianto;
    std::unique_ptr<CBeanComboStatoImpianto> m_beanStato;
    std::unique_ptr<CBeanComboMezzoPubblicitario> m_beanMezzo;
    std::unique_ptr<CBeanComboCategoriaImpianto> m_beanCategoria;
    std::unique_ptr<CBeanComboCircuitoImpianto> m_beanCircuito;
    std::unique_ptr<CBeanComboZona> m_beanZona;
    QString m_strFotoDir;

    QLineEdit* m_editCimasa;
    QLineEdit* m_editInpe;
    QLineEdit* m_editDescrizione;
    QDateEdit* m_dataInstallazione;
    QCheckBox* m_chkRimozione;
    QDateEdit* m_dataRimozione;
    CExtComboBox* m_comboStato;
    CDecimalCurrencyEdit* m_editCosto;
    CDecimalCurrencyEdit* m_editPrezzo;
    CExtComboBox* m_comboMezzo;
    QLineEdit* m_editConcessionario;
    QLineEdit* m_editProprietario;
    CExtComboBox* m_comboCategoria;
    CExtComboBox* m_comboCircuito;
    QLineEdit* m_editFoto;
    QPushButton* m_btnFotoView;
    CExtComboBox* m_comboZona;
    QGroupBox* m_grpIndirizzo;
    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    QPlainTextEdit* m_editCaratteristiche;
};
