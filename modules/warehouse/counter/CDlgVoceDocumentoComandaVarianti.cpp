/*
 * Keeps a list of variants with checkboxes in step with m_arrVarianti. SetRighe fills that vector
 * with bare descriptions, OnEventPostLoad turns them into ticks, and OnOkVarianti rebuilds the
 * vector from the ticked rows, this time with ids and prices. GetRighe reads the vector and not
 * the list, so OnOkVarianti has to run before it: the entries left by SetRighe carry no price.
 */
#include "warehouse/counter/CDlgVoceDocumentoComandaVarianti.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/counter/VariantiComanda.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoComandaVarianti, CDlgVoceDocumentoComanda)

CDlgVoceDocumentoComandaVarianti::CDlgVoceDocumentoComandaVarianti(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoComanda(IDD, parent, database) {
    m_listVarianti = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_listVarianti, IDC_VOCEDOC_LISTA_VARIANTI);
    m_listVarianti->setMinimumHeight(160);
    // Stretch 1 gives the list the spare height of the layout when the dialog grows.
    Corpo()->addWidget(m_listVarianti, 1);
}

CDlgVoceDocumentoComandaVarianti::~CDlgVoceDocumentoComandaVarianti() = default;

bool CDlgVoceDocumentoComandaVarianti::OnEventPreLoad() {
    CDlgVoceDocumentoComanda::OnEventPreLoad();
    // The checkbox style is added to the styles already set. The ticks that OnEventPostLoad sets
    // and OnOkVarianti reads depend on it.
    m_listVarianti->SetExtendedStyle(m_listVarianti->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CDorvoListWindowSupport::InsertColumn(*m_listVarianti, 0, QStringLiteral("Variante"), 300, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listVarianti, 1, QStringLiteral("Prezzo"), 80, LVCFMT_RIGHT, 11);
    return true;
}

bool CDlgVoceDocumentoComandaVarianti::OnEventPostLoad() {
    CDlgVoceDocumentoComanda::OnEventPostLoad();
    // The rows are rebuilt before the ticking because CaricaVarianti leaves them all unticked.
    CaricaVarianti();
    for (int row = 0; row < m_listVarianti->GetItemCount(); ++row) {
        const QString testo = m_listVarianti->GetItemText(row, 0);
        // SetRighe stores only descriptions, so the exact text is the link between a line and a
        // row. Two rows with the same text are both ticked; a description that is not in the list
        // ticks nothing.
        for (const CDomainArticoloVariante& v : m_arrVarianti)
            if (v.Get_DESCRIZIONE() == testo)
                m_listVarianti->SetCheck(row, 1);
    }
    return true;
}

void CDlgVoceDocumentoComandaVarianti::CaricaVarianti() {
    // Emptied before the article test, so that a code without an article shows no variants instead
    // of those of the previous article.
    m_listVarianti->DeleteAllItems();
    if (!m_pArticolo || m_pArticolo->Get_ID().isEmpty())
        return;
    try {
        // The variants are read in full before the first insert, so if this read throws, the list
        // stays empty after the message.
        const std::vector<CDomainArticoloVariante> varianti = VariantiComanda::PerArticolo(
            GetDatabase(), m_pArticolo->Get_ID(), m_pArticolo->Get_ID_CATEGORIA());
        int row = 0;
        for (const CDomainArticoloVariante& v : varianti) {
            m_listVarianti->InsertItem(row, v.Get_DESCRIZIONE());
            // The row carries what OnOkVarianti needs to rebuild the variant: the id as data of
            // column 0, the F_PREZZO_IVATO flag as data of column 1, and the price as text. The
            // price is written and parsed back in the same invariant locale; change both together.
            m_listVarianti->SetItemData(row, 0, DWORD(v.Get_ID()));
            m_listVarianti->SetItemText(row, 1, v.Get_PREZZO().ToString(LOCALE_INVARIANT));
            m_listVarianti->SetItemData(row, 1, DWORD(v.Get_F_PREZZO_IVATO()));
            ++row;
        }
    } catch (const CDBException& e) {
        ::AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CDlgVoceDocumentoComandaVarianti::ChangeVocedocCodiceArticolo(bool forza, bool ean, bool fascia) {
    CDlgVoceDocumentoComanda::ChangeVocedocCodiceArticolo(forza, ean, fascia);
    // Reads m_pArticolo, so it has to follow the base call that handles the new code. Ticks made
    // for the earlier code go with the old rows.
    CaricaVarianti();
}

bool CDlgVoceDocumentoComandaVarianti::SetRighe(const CDomainDettaglioDocumento* righe) {
    if (!CDlgVoceDocumentoComanda::SetRighe(righe))
        return false;
    m_arrVarianti.clear();
    // Index 0 is the article's own line, left to the base class. Of the rest only types starting
    // with B count: lines A, B, R, B give two entries.
    for (int i = 1; i < righe->GetSize(); ++i) {
        const CDomainVoceDocumento* voce = righe->GetAt(i);
        if (!voce || !voce->Get_TIPO().startsWith(u'B'))
            continue;
        CDomainArticoloVariante v(GetDatabase());
        v.Set_DESCRIZIONE(voce->Get_DESCRIZIONE());
        m_arrVarianti.push_back(v);
    }
    return true;
}

bool CDlgVoceDocumentoComandaVarianti::OnOkVarianti() {
    // Rebuilt from nothing each time, so that a second OK after a failed check does not add the
    // same variants twice.
    m_arrVarianti.clear();
    for (int row = 0; row < m_listVarianti->GetItemCount(); ++row) {
        if (!m_listVarianti->GetCheck(row))
            continue;
        CDomainArticoloVariante v(GetDatabase());
        v.Set_ID(long(m_listVarianti->GetItemData(row, 0)));
        v.Set_DESCRIZIONE(m_listVarianti->GetItemText(row, 0));
        Decimal prezzo(0);
        try {
            prezzo = Decimal(m_listVarianti->GetItemText(row, 1).trimmed(), LOCALE_INVARIANT);
        } catch (const std::exception&) {
        }
        v.Set_PREZZO(prezzo);
        v.Set_F_PREZZO_IVATO(long(m_listVarianti->GetItemData(row, 1)));
        m_arrVarianti.push_back(v);
    }
    return ControllaCampiInseriti();
}

void CDlgVoceDocumentoComandaVarianti::GetRighe(CDomainDettaglioDocumento& righe) {
    CDomainVoceDocumentoMagazzino articolo(GetDatabase());
    FromDialogToDomain(articolo);
    // The article has to be added first: SetRighe looks for variants from index 1 on.
    righe.Add(&articolo, false);
    // The rate stored on each variant line is also the one its two prices are worked out with.
    const Decimal aliquota = Rounded(m_aliquota, m_nPrecisioneIva);
    for (const CDomainArticoloVariante& v : m_arrVarianti) {
        CDomainVoceDocumentoMagazzino voce(GetDatabase());
        voce.Set_TIPO(QStringLiteral("B"));
        voce.Set_ID_ARTICOLO(QString());
        voce.Set_ID_IVA(articolo.Get_ID_IVA(), false);
        voce.Set_ALIQUOTA_IVA(aliquota);
        voce.Set_DESCRIZIONE(v.Get_DESCRIZIONE());
        voce.Set_PREZZO_PZ(Rounded(v.Get_PREZZO_IVA_ESCLUSA(aliquota), m_nPrecisionePrezzi), false);
        voce.Set_PREZZO_PZ_IVATO(Rounded(v.Get_PREZZO_IVA_INCLUSA(aliquota), m_nPrecisionePrezzi), false);
        voce.Set_PROVVIGIONE(Decimal(0));
        voce.Set_PZ_X_CONF(QStringLiteral("1"));
        // With 3 of the dish and two variants ticked, the article's line is followed by two lines
        // of quantity 3, each with 3 to deliver and 0 delivered.
        voce.Set_QUANTITA(articolo.Get_QUANTITA());
        voce.Set_QUANTITA_DA_EVADERE(articolo.Get_QUANTITA());
        voce.Set_QUANTITA_EVASA(Decimal(0));
        voce.Set_SCONTA_IVA(articolo.Get_SCONTA_IVA());
        voce.Set_SCONTO1(Decimal(0));
        voce.Set_SCONTO2(Decimal(0));
        voce.Set_SCONTO3(Decimal(0));
        voce.Set_SCONTO4(Decimal(0));
        voce.Set_UM(articolo.Get_UM());
        voce.Set_MOLTIPLICATORE_QTA(1);
        righe.Add(&voce, false);
    }
}
