#pragma once
// The catalogue window: the base of the panes that narrow the articles down by type,
// department, category, family and group, search them by code, EAN code and description,
// show the result and put articles into a document's cart. It keeps the filter state and
// builds the WHERE text from it (values always bound, never pasted), the tables of the
// drop-down lists, the partner and cart bindings (the host's, or its own order in own order
// mode), the ribbon with its groups, the status bar and the function keys F2, F3, F4, F6, F7.
#include "controls/ListViewTypes.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "platform/widgets/CRibbonBar.h"
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class CChildDlgCarrello;
class CDomainAzienda;
class CDomainCausaleMagazzino;
class CDomainDocumento;
class QKeyEvent;
class QLabel;
class QStatusBar;
class QVBoxLayout;

class IChildListaArticoli : public CDorvoChildDialog, public CRibbonBarOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(IChildListaArticoli)
public:
    static const QString STR_TUTTI;
    static constexpr long s_idCausaleOrdine = 15;
    static constexpr COLORREF NOT_PUBBLICA_COLOR = 230;
    static constexpr int IDC_RIBBON = 9528;

    // Ribbon commands.
    enum {
        ID_CHLA_AVVIA_RICERCA = 9101,
        ID_CHLA_CANCELLA = 9102,
        ID_CHLA_SEARCH_CODICE = 9103,
        ID_CHLA_SEARCH_EAN = 9104,
        ID_CHLA_SEARCH_DESCRIZIONE = 9105,
        ID_CHLA_TIPO = 9106,
        ID_CHLA_REPARTO = 9107,
        ID_CHLA_CATEGORIA = 9108,
        ID_CHLA_FAMIGLIA = 9109,
        ID_CHLA_GRUPPO = 9110,
        ID_CHLA_ORDER_VIEW = 9111,
        ID_CHLA_ORDER_CLEAR = 9112,
        ID_CHLA_ORDER_SAVE = 9113,
        ID_BUTTON_NEW = 9114,
        ID_BUTTON_UPDATE = 9115,
        ID_BUTTON_VIEW = 9116,
        ID_BUTTON_DELETE = 9117,
        ID_BUTTON_PRINT = 9118,
        ID_CHLA_CUSTOMER = 9119,
        ID_CHLA_CUSTOMER_SELECT = 9120,
        ID_CHLA_CUSTOMER_UNSELECT = 9121,
        ID_CHLA_CUSTOMER_PIVA = 9122,
        ID_CHLA_CUSTOMER_CF = 9123,
    };

    struct CInfoTipoArticolo {
        long id;
        QString descrizione;
    };
    struct CInfoClassificazione {
        QString id;
        QString descrizione;
        QString idPadre;
    };

    // The window options, in the order of the groups.
    enum EOpzione {
        eOrdineProprio = 0x001,
        eRibbon = 0x002,
        eGruppoCliente = 0x004,
        eGruppoCarica = 0x008,
        eGruppoClassificazione1 = 0x010,
        eGruppoClassificazione2 = 0x020,
        eGruppoRicerca = 0x040,
        eGruppoOrdine = 0x080,
        eGruppoGestione = 0x100,
    };
    // The management permissions.
    enum EPermesso {
        ePermessoNuovo = 1,
        ePermessoModifica = 2,
        ePermessoMostra = 4,
        ePermessoElimina = 8,
        ePermessoStampa = 16
    };

    ~IChildListaArticoli() override;

    void SetPrezziIvati(bool ivati) { m_bPrezziIvati = ivati; }
    bool IsPrezziIvati() const { return m_bPrezziIvati; }
    void SetGestisciFoto(int foto) { m_nGestisciFoto = foto; }
    int GetGestisciFoto() const { return m_nGestisciFoto; }
    void SetAzienda(const CDomainAzienda* azienda) { m_pAziendaEsterna = azienda; }
    void SetDirFoto(const QString& folder) { m_strDirFoto = folder; }
    const QString& GetDirFoto() const { return m_strDirFoto; }
    void SetCarrello(CChildDlgCarrello* carrello) { m_pCarrelloEsterno = carrello; }
    void SetCausale(const CDomainCausaleMagazzino* causale) { m_pCausale = causale; }
    // Outside own order mode, what "Mostra Ordine" and "Salva Ordine" do with the host's order
    // (nothing while unset).
    void SetComandiOrdine(std::function<void()> mostra, std::function<void()> salva) {
        m_fnMostraOrdine = std::move(mostra);
        m_fnSalvaOrdine = std::move(salva);
    }
    const CDomainCausaleMagazzino* GetCausale() const { return m_pCausale; }
    const CDomainAzienda* GetAzienda() const;
    CChildDlgCarrello* GetCarrello() const;
    int GetIdModulo() const { return m_nIdModulo; }

    // Options and permissions: set by creators before Create.
    void SetOpzione(EOpzione opzione, bool on);
    bool HasOpzione(EOpzione opzione) const { return (m_nOpzioni & opzione) != 0; }
    void SetPermesso(int permessi, bool on);
    bool HasPermesso(EPermesso permesso) const { return (m_nPermessi & permesso) != 0; }

    // The creation hook: the pane's window inside the parent.
    using CDorvoChildDialog::Create;
    virtual BOOL Create(QWidget* parent) = 0;

    virtual bool OnEventView() { return true; }
    virtual bool OnEventDelete() { return true; }
    virtual bool OnEventPrint() { return true; }
    // Empties the search texts and the four classification levels; the type stays.
    virtual bool OnEventClear();
    virtual bool OnEventInitStatusBar();
    virtual bool OnEventInitRibbonBar();
    virtual void AggiornaStatusBarText() {}

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventLoad() override { return true; }
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // The WHERE text (no "WHERE") with "?" for its values, which `valori` receives in order.
    QString GetWhereClass1(QVariantList& valori) const;
    QString GetWhereClass2(QVariantList& valori) const;
    QString GetWhereSearch(QVariantList& valori) const;
    QString GetWhereAll(QVariantList& valori) const;
    // The conditions of the three searches, for the panes that build their own.
    static QString WhereEan(const QString& ean, QVariantList& valori);
    static QString WhereCodice(const QString& codice, QVariantList& valori);
    static QString WhereDescrizione(const QString& descrizione, QVariantList& valori);
    // "%text%" for LIKE ... ESCAPE '\': the text upper-cased, its "%", "_" and "\" escaped.
    static QString PatternContiene(const QString& text);

    // The filter state (the ribbon's fields).
    long m_lIdTipoArticolo = 1;
    QString m_strTipoArticolo;
    QString m_strIdReparto, m_strReparto;
    QString m_strIdCategoria, m_strCategoria;
    QString m_strIdFamiglia, m_strFamiglia;
    QString m_strIdGruppo, m_strGruppo;
    QString m_strSearchCodice, m_strSearchEAN, m_strSearchDescrizione;

    std::vector<CInfoTipoArticolo> m_arrTipoArticolo;
    std::vector<CInfoClassificazione> m_arrReparti, m_arrCategorie, m_arrFamiglie, m_arrGruppi;

    CRibbonBar* GetRibbonBar() const { return m_pRibbon; }
    QStatusBar* GetStatusBar() const { return m_pStatusBar; }
    // The text of a status-bar pane (1 page, 2 count).
    QString GetStatusText(int pane) const;
    void SetStatusText(int pane, const QString& text);

    // The commands of the groups "Cliente" and "Ordine".
    void OnChlaCustomerSelect();
    void OnChlaCustomerUnSelect();
    void OnChlaOrderView();
    void OnChlaOrderClear();
    void OnChlaOrderSave();
    void OnChlaCancella();
    // The function keys F2, F3, F4, F6, F7 by permission: true when the key was taken.
    virtual bool PreTranslateMessage(QKeyEvent* event);

    // The photo file of the folder, only for a bare file name (no separator, no ".."): empty otherwise.
    static QString PercorsoFoto(const QString& folder, const QString& fileName);

    // The ribbon's hooks (the panes extend them).
    void OnRibbonCommand(int id) override;
    void OnRibbonUpdate(int id, bool& enabled, bool& checked) override;
    void OnRibbonTextGet(int id, QString& text) override;
    bool OnRibbonTextVerify(int id, const QString& oldText, const QString& newText) override;
    void OnRibbonTextSet(int id, const QString& text) override;
    bool OnRibbonListFill(int id, QListWidget& list) override;
    void OnRibbonListChoice(int id, QListWidget& list) override;

protected:
    IChildListaArticoli(UINT templateId, QWidget* parent, CDatabase* database, int idModulo);

    // Where the panes put their views.
    QVBoxLayout* ContentLayout() const { return m_pContentLayout; }
    // Watches the keys of a child (the list), so that the catalogue's keys work while it has the focus.
    void FiltraTasti(QWidget* child);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void AllocateArrayTipoArticolo();
    void AllocateArrayClassificazione(const QString& table, const QString& parentColumn,
                                      std::vector<CInfoClassificazione>& array);

    void InitRibbonCustomer();
    void InitRibbonLoad();
    void InitRibbonClass1();
    void InitRibbonClass2();
    void InitRibbonSearch();
    void InitRibbonOrder();
    void InitRibbonManage();

    // The group's image: the library's icon or none.
    static QIcon Immagine(const char* name);

    int m_nOpzioni;
    int m_nPermessi;
    int m_nCollapsed[7];
    bool m_bAssociaReparto = false, m_bAssociaCategoria = false, m_bAssociaFamiglia = false;
    std::unique_ptr<CDomainAzienda> m_pAzienda; // own order
    const CDomainAzienda* m_pAziendaEsterna = nullptr;
    const CDomainCausaleMagazzino* m_pCausale = nullptr;
    CChildDlgCarrello* m_pCarrello = nullptr; // own order, owned
    CChildDlgCarrello* m_pCarrelloEsterno = nullptr;
    CDomainDocumento* m_pOrdine = nullptr;                   // own order, owned
    std::function<void()> m_fnMostraOrdine, m_fnSalvaOrdine; // the host's order
    long m_lIdSocieta = 0;
    bool m_bPrezziIvati = false;
    int m_nPrecisioneQuantita = 0;
    int m_nPrecisionePrezzi = 0;
    QString m_strDirFoto;
    int m_nGestisciFoto = 0;
    int m_nIdModulo;

    CRibbonBar* m_pRibbon = nullptr;
    QStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pStatusPane[3] = {nullptr, nullptr, nullptr};
    QVBoxLayout* m_pContentLayout = nullptr;
};
