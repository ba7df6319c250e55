#include "warehouse/articles/CDlgListaArticoli2.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "core/CConfigReader.h"
#include "core/CLoggedUser.h"
#include "dblib/CCode32.h"
#include "dblib/CEANCode.h"
#include "dblib/Decimal.h"
#include "framework/application/CStringTable.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerSearchText.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "warehouse/CDomainArticolo.h"
#include "warehouse/articles/ApriSchedaArticolo.h"
#include "warehouse/articles/ArticoloInUso.h"
#include "warehouse/articles/CProcessCheckCodiceEANUnico.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/combos/CBeanComboReparto.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaArticoli2, CDorvoListEditableDialog)

const QString CDlgListaArticoli2::STR_TUTTI = QStringLiteral("** Tutti **");

namespace lista_articoli2 {

constexpr UINT kNessunArticolo = 11406;

QString testoDecimale(const Decimal& value) {
    return value.ToString2(LOCALE_INVARIANT, false);
}

// The value of a number cell (the list's number editor writes invariant text); false for any
// other text.
// Only plain invariant text counts: the invariant parse would read "12,50" as 1250.
bool leggiNumero(const QString& text, Decimal& value) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    return numero.match(t).hasMatch() && value.FromString(t, LOCALE_INVARIANT);
}

} // namespace lista_articoli2

CDlgListaArticoli2::CDlgListaArticoli2(QWidget* parent, CDatabase* database)
    : CDorvoListEditableDialog(QStringLiteral("Modifica rapida articoli"), parent, database) {
    setWindowTitle(QStringLiteral("Modifica rapida articoli"));
    // The warning of the bulk assignments when no article row is selected.
    if (!CStringTable::Contains(lista_articoli2::kNessunArticolo))
        CStringTable::Register(lista_articoli2::kNessunArticolo,
                               QStringLiteral("Selezionare prima almeno un articolo dalla lista."));
    // A double click starts editing a cell; the list stays empty until a search.
    m_bMouseGestures = false;
    auto* layout = new QVBoxLayout(this);

    m_beanIva = std::make_unique<CBeanComboIva>(GetDatabase());
    m_beanTipoArticolo = std::make_unique<CBeanComboTipoArticolo>(GetDatabase());
    m_beanReparto = std::make_unique<CBeanComboReparto>(GetDatabase());
    m_beanCategoria = std::make_unique<CBeanComboCategoria>(GetDatabase());
    m_beanFamiglia = std::make_unique<CBeanComboFamiglia>(GetDatabase());
    m_beanGruppo = std::make_unique<CBeanComboGruppo>(GetDatabase());
    auto* filtri = new QGridLayout;
    const struct {
        const char* etichetta;
        int id;
    } combo[] = {{"IVA", 8443},       {"Tipo articolo", 9947}, {"Reparto", 8436},
                 {"Categoria", 8381}, {"Famiglia", 9070},      {"Gruppo", 9075}};
    for (int i = 0; i < 6; ++i) {
        m_comboFiltro[i] = new CExtComboBox(this);
        CDialogItem::SetID(m_comboFiltro[i], combo[i].id);
        filtri->addWidget(new QLabel(QString::fromUtf8(combo[i].etichetta), this), i / 3, (i % 3) * 2);
        filtri->addWidget(m_comboFiltro[i], i / 3, (i % 3) * 2 + 1);
    }
    layout->addLayout(filtri);

    auto* ricerca = new QGridLayout;
    m_editCodice = GeographyUi::NewEdit(this, 0, false);
    m_editEan = GeographyUi::NewEdit(this, 0, true);
    m_editDescrizione = GeographyUi::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editCodice, 9811);
    CDialogItem::SetID(m_editEan, 9812);
    CDialogItem::SetID(m_editDescrizione, 9813);
    ricerca->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    ricerca->addWidget(m_editCodice, 0, 1);
    ricerca->addWidget(new QLabel(QStringLiteral("Codice EAN"), this), 0, 2);
    ricerca->addWidget(m_editEan, 0, 3);
    ricerca->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 4);
    ricerca->addWidget(m_editDescrizione, 0, 5);
    auto* avvia = new QPushButton(QStringLiteral("Avvia ricerca"), this);
    CDialogItem::SetID(avvia, 9814);
    avvia->setDefault(true);
    auto* cancella = new QPushButton(QStringLiteral("Cancella"), this);
    CDialogItem::SetID(cancella, 9815);
    ricerca->addWidget(avvia, 0, 6);
    ricerca->addWidget(cancella, 0, 7);
    connect(avvia, &QPushButton::clicked, this, [this] { AvviaRicerca(); });
    connect(cancella, &QPushButton::clicked, this, [this] { Cancella(); });
    layout->addLayout(ricerca);

    GeographyUi::AddListCommands(this, layout);
    m_List.SetAddable(false);
    m_List.SetDeletable(false);
    m_List.ShowEditableHeader(false);
    m_List.SetEditable(true);
    m_List.SetNavigable(true);
    m_List.SetEdit(true);
    layout->addWidget(&m_List, 1);
    connect(m_List.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                ShowDisponibilitaArticolo(current.isValid() ? m_List.GetItemText(current.row(), eCodiceOld)
                                                            : QString());
            });

    m_precisioneQuantita = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
    auto* giacenze = new QHBoxLayout;
    giacenze->addStretch();
    const char* etichette[] = {"Esistenza", "Qta impegn.", "Qta in arrivo"};
    for (int i = 0; i < 3; ++i) {
        giacenze->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this));
        m_editGiacenze[i] = new CDecimalNumEdit(this);
        CDialogItem::SetID(m_editGiacenze[i], 9523 + i);
        m_editGiacenze[i]->Init(Decimal(0), m_precisioneQuantita, true);
        m_editGiacenze[i]->setReadOnly(true);
        giacenze->addWidget(m_editGiacenze[i]);
    }
    giacenze->addWidget(new QLabel(QStringLiteral("Data arrivo"), this));
    m_editDataArrivo = GeographyUi::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editDataArrivo, 9526);
    giacenze->addWidget(m_editDataArrivo);
    giacenze->addStretch();
    layout->addLayout(giacenze);
    GeographyUi::AddOkCancel(this, layout);
    resize(1000, 600);

    CDatabase* db = GetDatabase();
    m_numeroSconti =
        std::clamp(CConfigReader::GetParamAsInt(db, QStringLiteral("default/sconti/numero")), 0, 4);
    m_formulaPrezzoVendita =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/articolo/formula/prezzovendita"));
    m_formulaCostoNetto =
        CConfigReader::GetParamAsInt(db, QStringLiteral("default/articolo/formula/costonetto"));
    m_precisioneSconti = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/sconti"));
}

CDlgListaArticoli2::~CDlgListaArticoli2() {
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_beanIva.get(), m_beanTipoArticolo.get(), m_beanReparto.get(),
                                            m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get()})
        if (bean)
            bean->Scarica();
}

void CDlgListaArticoli2::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    struct SColonna {
        const char* titolo;
        int formato;
        int larghezza;
        int tipo;
        int editor;
    };
    static const SColonna colonne[] = {
        {"Cod. Articolo", LVCFMT_LEFT, 100, T::eText, T::eEditText},
        {"Descrizione", LVCFMT_LEFT, 300, T::eText, T::eEditText},
        {"PxC", LVCFMT_RIGHT, 50, T::eInteger, T::eEditText},
        {"UM", LVCFMT_CENTER, 50, T::eText, T::eEditCombo},
        {"Costo listino (i.e.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"Sc. 1", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. 2", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. 3", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. 4", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Costo netto (i.e.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"Ricarico", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Pr. ven (i.e.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"IVA", LVCFMT_RIGHT, 100, T::eText, T::eEditCombo},
        {"Pr. ven (i.i.)", LVCFMT_RIGHT, 80, T::eEuro, T::eEditText},
        {"Sc. Ven. 1", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. Ven. 2", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. Ven. 3", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Sc. Ven. 4", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Margine", LVCFMT_RIGHT, 80, T::ePercent, T::eEditText},
        {"Reparto", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Categoria", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Famiglia", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Gruppo", LVCFMT_LEFT, 200, T::eText, T::eEditCombo},
        {"Codice EAN", LVCFMT_LEFT, 100, T::eText, T::eEditText},
        {"For. costo netto", LVCFMT_LEFT, 100, T::eText, T::eEditCombo},
        {"For. pr. vendita", LVCFMT_LEFT, 100, T::eText, T::eEditCombo},
        {"CodArticoloOld", LVCFMT_LEFT, 100, T::eText, T::eEditNone},
    };
    int c = 0;
    for (const SColonna& col : colonne) {
        GeographyUi::InsertColumn(m_List, c, QString::fromUtf8(col.titolo), col.larghezza, col.formato,
                                  col.tipo, col.editor);
        ++c;
    }
    NascondiColonne();
}

void CDlgListaArticoli2::NascondiColonne() {
    QList<int> nascoste{eCodiceOld};
    for (int i = m_numeroSconti; i < 4; ++i)
        nascoste << eSconto1 + i << eScontoVend1 + i;
    if (m_formulaCostoNetto == 0)
        nascoste << eFormulaCostoNetto;
    if (m_formulaPrezzoVendita == 0)
        nascoste << eFormulaPrezzoVendita;
    for (int column = 0; column <= eCodiceOld; ++column) {
        if (nascoste.contains(column)) {
            m_List.SetColumnVisible(column, FALSE);
            m_List.SetColumnRemovable(column, FALSE);
        } else {
            // A column the settings use again may be shown by the user.
            m_List.SetColumnRemovable(column, TRUE);
        }
    }
}

void CDlgListaArticoli2::DoDataExchange(CDataExchange* pDX) {
    CDorvoListEditableDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroIva], *m_beanIva);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroTipo], *m_beanTipoArticolo);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroReparto], *m_beanReparto);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroCategoria], *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroFamiglia], *m_beanFamiglia);
    DDX_BeanComboControl(pDX, m_comboFiltro[eFiltroGruppo], *m_beanGruppo);
}

void CDlgListaArticoli2::OnEventPreLoad() {
    // Each filter starts on "** Tutti **"; the type on the one preset, when there is one.
    for (CBeanComboStringData* bean : std::initializer_list<CBeanComboStringData*>{
             m_beanIva.get(), m_beanReparto.get(), m_beanCategoria.get(), m_beanFamiglia.get(),
             m_beanGruppo.get()})
        bean->AggiungiElementoNull(true, STR_TUTTI, QString());
    m_beanTipoArticolo->AggiungiElementoNull(true, STR_TUTTI, -1);
    m_beanTipoArticolo->SetID(m_tipoArticolo);
    UpdateData(FALSE);
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_beanIva.get(), m_beanTipoArticolo.get(), m_beanReparto.get(),
                                            m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get()})
        bean->Carica();
    for (int c = 0; c < eNumCache; ++c)
        CaricaCache(static_cast<ECache>(c));
}

void CDlgListaArticoli2::CaricaCache(ECache cache) {
    static const char* const query[eNumCache] = {
        "SELECT CODICE AS CHIAVE, CODICE AS TESTO, '' AS PADRE FROM IVA ORDER BY CODICE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, '' AS PADRE FROM REPARTO ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, '' AS PADRE FROM CATEGORIA ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, ID_CATEGORIA AS PADRE FROM FAMIGLIA ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, ID_FAMIGLIA AS PADRE FROM GRUPPO ORDER BY DESCRIZIONE",
        "SELECT ID AS CHIAVE, ID AS TESTO, '' AS PADRE FROM UNITA_MISURA ORDER BY ID",
        "SELECT ID AS CHIAVE, DESCRIZIONE AS TESTO, '' AS PADRE FROM FORMULA WHERE ID_TIPO_FORMULA = 1 "
        "ORDER BY DESCRIZIONE",
    };
    QList<SVoce>& voci = m_cache[cache];
    voci.clear();
    try {
        QSqlQuery q(GetDatabase()->Connection());
        q.setForwardOnly(true);
        if (!q.exec(QString::fromLatin1(query[cache])))
            throw CDatabase::MakeException(q.lastError());
        while (q.next())
            voci.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        if (q.lastError().isValid())
            throw CDatabase::MakeException(q.lastError());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

int CDlgListaArticoli2::CacheDiColonna(int column) {
    switch (column) {
    case eUm:
        return eCacheUm;
    case eIva:
        return eCacheIva;
    case eReparto:
        return eCacheReparti;
    case eCategoria:
        return eCacheCategorie;
    case eFamiglia:
        return eCacheFamiglie;
    case eGruppo:
        return eCacheGruppi;
    case eFormulaCostoNetto:
    case eFormulaPrezzoVendita:
        return eCacheFormule;
    default:
        return -1;
    }
}

void CDlgListaArticoli2::RiempiTendina(int row, int column, QWidget* editor) {
    auto* combo = dynamic_cast<CExtComboBox*>(editor);
    const int cache = CacheDiColonna(column);
    if (!combo || cache < 0)
        return;
    combo->ResetContent();
    combo->SetItemData(combo->AddString(QString()), 0);
    // Families follow the article's category, groups its family, when the settings say so.
    QString padre;
    bool filtra = false;
    if (column == eFamiglia || column == eGruppo) {
        const bool famiglia = column == eFamiglia;
        filtra = CConfigReader::GetParamAsInt(
                     GetDatabase(), famiglia ? QStringLiteral("default/famiglia/associacategoria")
                                             : QStringLiteral("default/gruppo/associafamiglia")) != 0;
        if (filtra) {
            try {
                QSqlQuery q(GetDatabase()->Connection());
                q.prepare(famiglia ? QStringLiteral("SELECT ID_CATEGORIA FROM ARTICOLO WHERE ID = ?")
                                   : QStringLiteral("SELECT ID_FAMIGLIA FROM ARTICOLO WHERE ID = ?"));
                q.addBindValue(m_List.GetItemText(row, eCodiceOld));
                if (!q.exec())
                    throw CDatabase::MakeException(q.lastError());
                if (q.next())
                    padre = q.value(0).toString();
            } catch (const CDBException& e) {
                CMessageBoxUtility::AfxMessageBox(this, e);
                combo->ResetContent();
                return;
            }
            filtra = !padre.isEmpty();
        }
    }
    const QList<SVoce>& voci = m_cache[cache];
    // A formula item carries the formula's id (the cell keeps it), the others their position.
    for (int i = 0; i < voci.size(); ++i)
        if (!filtra || voci[i].padre == padre)
            combo->SetItemData(combo->AddString(voci[i].testo), cache == eCacheFormule
                                                                    ? static_cast<DWORD>(voci[i].id.toLong())
                                                                    : static_cast<DWORD>(i + 1));
}

void CDlgListaArticoli2::OnEventPostLoad() {
    // The restored layout of the list may have shown a column the configuration does not use.
    NascondiColonne();
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_beanIva.get(), m_beanTipoArticolo.get(), m_beanReparto.get(),
                                            m_beanCategoria.get(), m_beanFamiglia.get(), m_beanGruppo.get()})
        bean->Seleziona();
}

void CDlgListaArticoli2::Cancella() {
    m_List.DeleteAllItems();
    m_editCodice->clear();
    m_editEan->clear();
    m_editDescrizione->clear();
}

void CDlgListaArticoli2::AvviaRicerca() {
    if (!UpdateData(TRUE))
        return;
    CWaitCursor wait;
    m_List.DeleteAllItems();
    QStringList criteri;
    QVariantList valori;
    if (m_beanTipoArticolo->GetID() != -1) {
        criteri << QStringLiteral("(ID_TIPO_ARTICOLO = ?)");
        valori << qlonglong(m_beanTipoArticolo->GetID());
    }
    const struct {
        const CBeanComboStringData* bean;
        const char* colonna;
    } classi[] = {{m_beanReparto.get(), "ID_REPARTO"},
                  {m_beanCategoria.get(), "ID_CATEGORIA"},
                  {m_beanFamiglia.get(), "ID_FAMIGLIA"},
                  {m_beanGruppo.get(), "ID_GRUPPO"},
                  {m_beanIva.get(), "ID_IVA"}};
    for (const auto& c : classi) {
        if (c.bean->IsNullID())
            continue;
        criteri << QStringLiteral("(%1 = ?)").arg(QLatin1String(c.colonna));
        valori << c.bean->GetID();
    }
    const QString ean = m_editEan->text().trimmed().toUpper();
    if (!ean.isEmpty()) {
        const QString like = PartnerSearchText::Contains(ean);
        criteri << QStringLiteral("((ID IN (SELECT ID_ARTICOLO FROM CAPO WHERE %1)) OR "
                                  "(ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE %2 "
                                  "AND TIPO <> 0)) OR (%3))")
                       .arg(PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE_EAN)")),
                            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE)")),
                            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE_EAN)")));
        valori << like << like << like;
    }
    const QString codice = m_editCodice->text().trimmed().toUpper();
    if (!codice.isEmpty()) {
        const QString like = PartnerSearchText::Contains(codice);
        criteri << QStringLiteral("((%1) OR (ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO "
                                  "WHERE %2 AND TIPO = 0)))")
                       .arg(PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(ID)")),
                            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(CODICE)")));
        valori << like << like;
    }
    const QString descrizione = m_editDescrizione->text().trimmed().toUpper();
    if (!descrizione.isEmpty()) {
        criteri << QStringLiteral("(%1)").arg(
            PartnerSearchText::LikeEscaped(QStringLiteral("UPPER(DESCRIZIONE)")));
        valori << PartnerSearchText::Contains(descrizione);
    }
    try {
        CArticoloCompletoSet set(GetDatabase());
        set.m_strFilter = criteri.join(QStringLiteral(" AND "));
        set.setFilterParams(valori);
        set.m_strSort = QStringLiteral("ID");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i) {
            CDomainArticolo article(GetDatabase());
            article.FromRecordset(set);
            GestisciElementoLista(i, article, true);
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SortColumn(eCodice, 1, TRUE);
}

void CDlgListaArticoli2::RiscriviPrezzi(int row, const CDomainArticolo& a) {
    using lista_articoli2::testoDecimale;
    m_List.SetItemText(row, eCostoListino, testoDecimale(a.Get_PREZZO_ACQ_LISTINO_EURO()));
    m_List.SetItemText(row, eSconto1, testoDecimale(a.Get_SCONTO_1()));
    m_List.SetItemText(row, eSconto2, testoDecimale(a.Get_SCONTO_2()));
    m_List.SetItemText(row, eSconto3, testoDecimale(a.Get_SCONTO_3()));
    m_List.SetItemText(row, eSconto4, testoDecimale(a.Get_SCONTO_4()));
    m_List.SetItemText(row, eCostoNetto, testoDecimale(a.Get_PREZZO_ACQ_PZ_EURO()));
    m_List.SetItemText(row, eRicarico, testoDecimale(a.Get_RICARICO()));
    m_List.SetItemText(row, ePrezzoVendita, testoDecimale(a.Get_PREZZO_PZ_EURO()));
    m_List.SetItemText(row, ePrezzoIvato, testoDecimale(a.Get_PREZZO_PZ_EURO_IVATO()));
    m_List.SetItemText(row, eMargine,
                       testoDecimale(a.CalcolaMargine(a.Get_PREZZO_ACQ_PZ_EURO(), a.Get_PREZZO_PZ_EURO())));
}

void CDlgListaArticoli2::GestisciElementoLista(int row, const CDomainArticolo& a, bool insert) {
    using lista_articoli2::testoDecimale;
    if (insert)
        row = m_List.InsertItem(row, a.Get_ID());
    else
        m_List.SetItemText(row, eCodice, a.Get_ID());
    if (a.Get_F_PUBBLICA() == 0)
        m_List.SetItemBkColor(row, eCodice, NOT_PUBBLICA_COLOR);
    m_List.SetItemText(row, eDescrizione, a.Get_DESCRIZIONE());
    m_List.SetItemText(row, eCodiceEan, a.Get_CODICE_EAN());
    m_List.SetItemText(row, ePezziConfezione, a.Get_PEZZI_X_CONFEZIONE());
    m_List.SetItemText(row, eUm, a.Get_UM());
    RiscriviPrezzi(row, a);
    m_List.SetItemText(row, eIva, a.Get_ID_IVA());
    m_List.SetItemText(row, eScontoVend1, testoDecimale(a.Get_SCONTO_VEND1()));
    m_List.SetItemText(row, eScontoVend2, testoDecimale(a.Get_SCONTO_VEND2()));
    m_List.SetItemText(row, eScontoVend3, testoDecimale(a.Get_SCONTO_VEND3()));
    m_List.SetItemText(row, eScontoVend4, testoDecimale(a.Get_SCONTO_VEND4()));
    m_List.SetItemText(row, eReparto, a.Get_DESCRIZIONE_REPARTO());
    m_List.SetItemText(row, eCategoria, a.Get_DESCRIZIONE_CATEGORIA());
    m_List.SetItemText(row, eFamiglia, a.Get_DESCRIZIONE_FAMIGLIA());
    m_List.SetItemText(row, eGruppo, a.Get_DESCRIZIONE_GRUPPO());
    m_List.SetItemText(row, eFormulaCostoNetto, a.Get_FOR_COSTO_NETTO_DESCRIZIONE());
    m_List.SetItemData(row, eFormulaCostoNetto, static_cast<DWORD>(a.Get_FOR_COSTO_NETTO_ID()));
    m_List.SetItemText(row, eFormulaPrezzoVendita, a.Get_FOR_PREZZO_VENDITA_DESCRIZIONE());
    m_List.SetItemData(row, eFormulaPrezzoVendita, static_cast<DWORD>(a.Get_FOR_PREZZO_VENDITA_ID()));
    m_List.SetItemText(row, eCodiceOld, a.Get_ID());
}

bool CDlgListaArticoli2::ConfermaSconto(int column, const Decimal& value) {
    if (m_accettaTutti || (value >= Decimal(0) && value <= Decimal(100)))
        return true;
    const bool vendita = column >= eScontoVend1;
    const int numero = vendita ? column - eScontoVend1 + 1 : column - eSconto1 + 1;
    const QString testo =
        QStringLiteral("ATTENZIONE!\n\nLo sconto %1%2 (%3%) non ha un valore compreso tra 0% e 100%.\n\n"
                       "Sicuri di voler continuare?")
            .arg(vendita ? QStringLiteral("vend. ") : QString())
            .arg(numero)
            .arg(value.ToRoundedString(m_precisioneSconti, -1, false));
    switch (AfxMessageBox(testo, MB_YESNOYESTOALLNOTOALL | MB_ICONEXCLAMATION | MB_DEFBUTTON4)) {
    case IDYES:
        return true;
    case IDYESTOALL:
        m_accettaTutti = true;
        m_fermaTutti = false;
        return true;
    case IDNOTOALL:
        m_accettaTutti = false;
        m_fermaTutti = true;
        return false;
    default:
        return false;
    }
}

int CDlgListaArticoli2::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 1;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    const QString text = *info.item.pszText;
    CDomainArticolo a(GetDatabase());
    try {
        const QString codice = m_List.GetItemText(row, eCodiceOld);
        a.Set_ID(codice);
        // The load also finds an article by its alternative code: only the row's own counts.
        if (!a.DB_Load() || a.Get_ID() != codice) {
            AfxMessageBox(QStringLiteral("Articolo non più presente in archivio."), MB_ICONEXCLAMATION);
            return 0;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    Decimal value;
    const bool numero = (column >= eCostoListino && column <= eMargine && column != eIva);
    if (numero && !lista_articoli2::leggiNumero(text, value)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nValore numerico non valido."), MB_ICONEXCLAMATION);
        return 0;
    }
    bool prezzi = false;
    // The chosen drop-down entry, null for the empty first item.
    const SVoce* scelta = nullptr;
    if (const int cache = CacheDiColonna(column); cache == eCacheFormule) {
        for (const SVoce& v : m_cache[cache])
            if (info.item.lParam != 0 && v.id.toLong() == static_cast<long>(info.item.lParam))
                scelta = &v;
    } else if (cache >= 0) {
        const qsizetype i = static_cast<qsizetype>(info.item.lParam) - 1;
        if (i >= 0 && i < m_cache[cache].size())
            scelta = &m_cache[cache][i];
    }
    switch (column) {
    case eUm:
    case eReparto:
        // The empty item leaves the value as it is.
        if (!scelta)
            return 0;
        if (column == eUm)
            a.Set_UM(scelta->id);
        else
            a.Set_ID_REPARTO(scelta->id);
        break;
    case eIva:
        if (!scelta) {
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE!\n\nÈ necessario inserire un'aliquota I.V.A. associata all'articolo."),
                MB_ICONEXCLAMATION);
            return 0;
        }
        // The VAT-inclusive price stays as stored.
        a.Set_ID_IVA(scelta->id);
        break;
    case eCategoria:
        a.Set_ID_CATEGORIA(scelta ? scelta->id : QString());
        break;
    case eFamiglia:
        a.Set_ID_FAMIGLIA(scelta ? scelta->id : QString());
        break;
    case eGruppo:
        a.Set_ID_GRUPPO(scelta ? scelta->id : QString());
        break;
    case eFormulaCostoNetto:
    case eFormulaPrezzoVendita: {
        const long id = scelta ? scelta->id.toLong() : -1;
        if (column == eFormulaCostoNetto)
            a.Set_FOR_COSTO_NETTO_ID(id >= 1 ? id : -1);
        else
            a.Set_FOR_PREZZO_VENDITA_ID(id >= 1 ? id : -1);
        break;
    }
    case eCodice:
        return RinominaArticolo(row, text);
    case eCodiceEan: {
        QString ean = text.trimmed().toUpper();
        if (!ControllaEan(ean, a.Get_ID()))
            return 0;
        a.Set_CODICE_EAN(ean);
        if (!a.DB_Edit())
            return 0;
        if (ean != text) {
            // The converted code goes into the cell in place of the typed one.
            m_List.SetItemText(row, eCodiceEan, ean);
            return 0;
        }
        return 1;
    }
    case eDescrizione:
        if (text.isEmpty()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\nÈ necessario inserire una descrizione dell'articolo."),
                          MB_ICONEXCLAMATION);
            return 0;
        }
        a.Set_DESCRIZIONE(text);
        break;
    case ePezziConfezione:
        a.Set_PEZZI_X_CONFEZIONE(text);
        break;
    case eCostoListino:
        a.Set_PREZZO_ACQ_LISTINO_EURO(value, true, true);
        prezzi = true;
        break;
    case eSconto1:
    case eSconto2:
    case eSconto3:
    case eSconto4:
        if (!ConfermaSconto(column, value))
            return 0;
        if (column == eSconto1)
            a.Set_SCONTO_1(value, true);
        else if (column == eSconto2)
            a.Set_SCONTO_2(value, true);
        else if (column == eSconto3)
            a.Set_SCONTO_3(value, true);
        else
            a.Set_SCONTO_4(value, true);
        prezzi = true;
        break;
    case eCostoNetto:
        a.Set_PREZZO_ACQ_PZ_EURO(value, true, true);
        prezzi = true;
        break;
    case eRicarico:
        a.Set_RICARICO(value, true);
        prezzi = true;
        break;
    case ePrezzoVendita:
        a.Set_PREZZO_PZ_EURO(value, true);
        prezzi = true;
        break;
    case ePrezzoIvato:
        a.Set_PREZZO_PZ_EURO_IVATO(value, true);
        prezzi = true;
        break;
    case eScontoVend1:
    case eScontoVend2:
    case eScontoVend3:
    case eScontoVend4:
        if (!ConfermaSconto(column, value))
            return 0;
        if (column == eScontoVend1)
            a.Set_SCONTO_VEND1(value);
        else if (column == eScontoVend2)
            a.Set_SCONTO_VEND2(value);
        else if (column == eScontoVend3)
            a.Set_SCONTO_VEND3(value);
        else
            a.Set_SCONTO_VEND4(value);
        break;
    case eMargine:
        if (value < Decimal(0) || value >= Decimal(100) || !a.SetMargine(value, true)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nMargine non valido."), MB_ICONEXCLAMATION);
            return 0;
        }
        prezzi = true;
        break;
    default:
        return 0;
    }
    // A write that fails keeps the old text (the article's write shows a database error itself).
    if (!a.DB_Edit())
        return 0;
    if (prezzi)
        RiscriviPrezzi(row, a);
    return 1;
}

int CDlgListaArticoli2::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    RiempiTendina(info.item.iItem, info.item.iSubItem, reinterpret_cast<QWidget*>(info.item.lParam));
    auto* edit = qobject_cast<QLineEdit*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!edit)
        return 0;
    if (info.item.iSubItem == eCodice)
        edit->setMaxLength(20);
    else if (info.item.iSubItem == eCodiceEan) {
        edit->setMaxLength(13);
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
            const int pos = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(pos);
        });
    }
    return 0;
}

int CDlgListaArticoli2::RinominaArticolo(int row, const QString& nuovo) {
    const QString vecchio = m_List.GetItemText(row, eCodiceOld);
    if (nuovo.isEmpty() || nuovo == vecchio)
        return 0;
    CDatabase* db = GetDatabase();
    try {
        db->BeginTrans();
        // Every key that refers to the article keeps it from being renamed (the engine refuses).
        db->ExecuteSQL(QStringLiteral("UPDATE ARTICOLO SET ID = ? WHERE ID = ?"), {nuovo, vecchio});
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 0;
    }
    m_List.SetItemText(row, eCodiceOld, nuovo);
    return 1;
}

bool CDlgListaArticoli2::ControllaEan(QString& ean, const QString& articolo) {
    if (ean.isEmpty())
        return true;
    auto chiedi = [this](const QString& testo) {
        return AfxMessageBox(testo, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
    };
    const QString dimensione =
        QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN di DIMENSIONE non "
                       "riconosciuta.\nQuesto non può essere un "
                       "EAN 13, UPC-A, EAN 8, Code 32 valido.\nContinuare con la modifica del codice EAN?");
    bool ok = true;
    switch (ean.size()) {
    case 4:
    case 7: {
        bool cifre = true;
        for (QChar c : ean)
            cifre = cifre && c >= u'0' && c <= u'9';
        ok = cifre || chiedi(dimensione);
        break;
    }
    case 8:
        ok = CEANCode::IsValidEAN8(ean) ||
             chiedi(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN 8 non valido.\n"
                                   "Continuare con la modifica del codice EAN?"));
        break;
    case 9:
    case 10:
        ok = CCode32::IsValidCode32(ean, false) ||
             chiedi(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice Code 32 non valido.\n"
                                   "Continuare con la modifica del codice Code 32?"));
        break;
    case 12:
        if (!CEANCode::IsValidUPCA(ean))
            ok = chiedi(dimensione);
        else if (chiedi(QStringLiteral("ATTENZIONE!\n\nIl codice EAN inserito sembra essere un codice UPC-A "
                                       "valido.\nQuesto tipo di codice può essere convertito in un codice "
                                       "EAN-13.\n\nSi vuole procedere con la conversione?")))
            ean.prepend(u'0');
        break;
    case 13:
        ok = CEANCode::IsValidEAN13(ean) ||
             chiedi(QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un codice EAN 13 non valido.\n"
                                   "Continuare con la modifica del codice EAN?"));
        break;
    default:
        ok = chiedi(dimensione);
    }
    if (!ok)
        return false;
    if (CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/articolo/codiceeanunico")) != 0) {
        try {
            CProcessCheckCodiceEANUnico check(this, GetDatabase());
            check.SetCodice(articolo);
            check.SetCodiceEAN(ean);
            if (!check.Run()) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl codice EAN inserito è già associato\nad un "
                                             "articolo presente nel database.\n\nModificare il codice EAN."),
                              MB_ICONEXCLAMATION);
                return false;
            }
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
            return false;
        }
    }
    return true;
}

void CDlgListaArticoli2::ShowDisponibilitaArticolo(const QString& articleId) {
    Decimal valori[3] = {Decimal(0), Decimal(0), Decimal(0)};
    QString data;
    if (!articleId.isEmpty()) {
        const long societa = CLoggedUser::Current().GetIDSOCIETA();
        const QDate oggi = CClock::Now().date();
        try {
            QSqlQuery q(GetDatabase()->Connection());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral(
                "SELECT ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, DATA_PREVISTO_ARRIVO "
                "FROM ARTICOLO_ESISTENZA WHERE (ID_ARTICOLO = ?) AND (ID_SOCIETA = ?) AND "
                "(ANNO = ?)"));
            q.addBindValue(articleId);
            q.addBindValue(qlonglong(societa));
            q.addBindValue(oggi.isValid() ? QString::number(oggi.year()) : QStringLiteral("-1"));
            if (!q.exec())
                throw CDatabase::MakeException(q.lastError());
            if (q.next()) {
                for (int i = 0; i < 3; ++i)
                    valori[i] = Decimal(q.value(i).toString(), LOCALE_INVARIANT);
                if (!q.value(3).isNull())
                    data = q.value(3).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            }
        } catch (const CDBException&) {
            // The panel keeps zeros and no date.
            for (Decimal& v : valori)
                v = Decimal(0);
            data.clear();
        }
    }
    for (int i = 0; i < 3; ++i) {
        valori[i].Round3(m_precisioneQuantita);
        m_editGiacenze[i]->Set_Number(valori[i]);
    }
    m_editDataArrivo->setText(data);
}

void CDlgListaArticoli2::RileggiRiga(int row, const QString& code) {
    try {
        CArticoloCompletoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({code});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            CDomainArticolo article(GetDatabase());
            article.FromRecordset(set);
            GestisciElementoLista(row, article, false);
        }
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CDlgListaArticoli2::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    QString saved;
    if (ApriSchedaArticolo(this, GetDatabase(), m_List.GetItemText(row, eCodiceOld), 2, -1, &saved))
        RileggiRiga(row, saved.isEmpty() ? m_List.GetItemText(row, eCodiceOld) : saved);
}

void CDlgListaArticoli2::OnEventView() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        ApriSchedaArticolo(this, GetDatabase(), m_List.GetItemText(row, eCodiceOld), 3, -1);
}

void CDlgListaArticoli2::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString code = m_List.GetItemText(row, eCodiceOld);
    if (AfxMessageBox(QStringLiteral("Eliminare l'articolo: %1?").arg(code),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    CDatabase* db = GetDatabase();
    bool transazione = false;
    try {
        // An article that lines, lots or bills of materials use stays, with the reason.
        const QString uso = ArticoloInUso(db, code);
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return;
        }
        db->BeginTrans();
        transazione = true;
        db->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO WHERE ID = ?"), {code});
        db->CommitTrans();
    } catch (const CDBException& e) {
        if (transazione)
            db->Rollback();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_List.DeleteItem(row);
}
