#pragma once
// What the two contact trees share: the partners whose next contact is due, by due date and
// by the collaborator who is to make it, the overdue ones under "Scaduti". The root reads
// the rows once (LoadRoot); every other item is made by that read. A tree with company
// levels (CContattiSocietaTreeCtrl) puts a level per own company above the dates.
//
// Item types: 1 root, 2 "Scaduti", 3 collaborator, 4 and 5 partner (the trees make 5),
// 6 due date (id year x 10000 + month x 100 + day), 7 own company.
#include "controls/CBaseTreeCtrl.h"
#include "platform/CRecordset.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QDate>
#include <QVariantList>
#include <map>
#include <tuple>
#include <vector>

class CContattiTreeBase : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNAMIC(CContattiTreeBase)
public:
    static constexpr BYTE TypeRoot = 1;
    static constexpr BYTE TypeScaduti = 2;
    static constexpr BYTE TypeCollaboratore = 3;
    static constexpr BYTE TypeAzienda = 4;
    static constexpr BYTE TypeAziendaContatto = 5;
    static constexpr BYTE TypeData = 6;
    static constexpr BYTE TypeSocieta = 7;

    ~CContattiTreeBase() override;

    void SetCollaboratore(unsigned id) { m_nCollaboratore = id; }
    void SetNumeroGiorni(long giorni) { m_lNumeroGiorni = giorni; }
    void SetSocieta(long id) { m_lSocieta = id; }
    int GetSocieta() const { return int(m_lSocieta); }
    unsigned GetCollaboratore() const { return m_nCollaboratore; }
    long GetNumeroGiorni() const { return m_lNumeroGiorni; }

    // A plain item: the text, both images and the item data.
    HTREEITEM AddItem(HTREEITEM parent, const QString& text, HTREEITEM insertAfter, int image,
                      int selectedImage, long data);

    // Root and "Scaduti" 1 (the plain tree: 0 when not selected), collaborator 2, partner 3,
    // date 15, company 25 (the company tree only).
    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

    // The day the load counts from: "today" of the system's clock, unless set (0: the clock).
    void SetOggi(const QDate& oggi) { m_oggi = oggi; }

Q_SIGNALS:
    // A partner item was selected.
    void SelChanged(HTREEITEM item);

protected:
    // One row of the view of the latest contacts.
    struct CRiga {
        long idAzienda = 0;
        QString ragioneSociale;
        bool senzaData = true;
        QDate prossimoContatto;
        bool senzaProbabilita = true;
        long probabilita = 0;
        long idCollaboratore = 0;
        QString cognome, nome;
        long idSocieta = 0;
        QString nomeSocieta;
    };

    CContattiTreeBase(QWidget* parent, UINT bitmap, UINT stateBitmap, bool livelloSocieta);

    // The rows of the view by the filter (its "?" bound to `params`), in the tree's order;
    // rows read before an error are kept, and the error is thrown on.
    virtual void LeggiRighe(const QString& filter, const QVariantList& params, std::vector<CRiga>& rows) = 0;
    // The filter's company condition, or none.
    virtual bool FiltraSocieta() const = 0;

    // LeggiRighe over a view of the latest contacts (NOMESOCIETA where the set has it).
    template <class TSet>
    void LeggiSet(const QString& filter, const QVariantList& params, const QString& sort,
                  std::vector<CRiga>& rows) {
        TSet rs(GetDatabase());
        rs.m_strFilter = filter;
        rs.setFilterParams(params);
        rs.m_strSort = sort;
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CRiga row;
            row.idAzienda = rs.m_IDAZIENDA;
            row.ragioneSociale = rs.m_RAGIONESOCIALE;
            row.senzaData = rs.IsFieldNull(&rs.m_DATAPROSSIMOCONTATTO);
            if (!row.senzaData)
                row.prossimoContatto = ToQDateTime(rs.m_DATAPROSSIMOCONTATTO).date();
            row.senzaProbabilita = rs.IsFieldNull(&rs.m_PROBABILITA);
            row.probabilita = row.senzaProbabilita ? 0 : rs.m_PROBABILITA;
            row.idCollaboratore = rs.IsFieldNull(&rs.m_IDCOLLABORATORE2) ? 0 : rs.m_IDCOLLABORATORE2;
            row.cognome = rs.m_COGNOMECOLLABORATORE2;
            row.nome = rs.m_NOMECOLLABORATORE2;
            row.idSocieta = rs.IsFieldNull(&rs.m_IDSOCIETA) ? 0 : rs.m_IDSOCIETA;
            if constexpr (requires(TSet & set) { set.m_NOMESOCIETA; })
                row.nomeSocieta = rs.m_NOMESOCIETA;
            rows.push_back(std::move(row));
        }
    }

    void LoadRoot(HTREEITEM root);
    void OnSelChanged(HTREEITEM item) override;

private:
    // Below `parent` the item of that type, id and label, made (loaded) when missing.
    HTREEITEM Livello(HTREEITEM parent, BYTE type, DWORD id, const QString& label);
    // The partners below the item; non-partner labels get their count.
    int Conta(HTREEITEM item);
    void Errore(const QString& text);

    unsigned m_nCollaboratore = 0;
    long m_lNumeroGiorni = 15;
    long m_lSocieta = 0;
    bool m_bLivelloSocieta;
    QDate m_oggi;
    // The levels made by the load under way, by parent, type, id and label.
    std::map<std::tuple<quintptr, BYTE, DWORD, QString>, HTREEITEM> m_livelli;
};
