#pragma once
// The partner card's pane of partner types: every type of TIPO_AZIENDA with a check box, ticked
// where AZIENDA_TIPO ties it to the partner. "Aggiungi [F2]" adds a type through its form,
// "Elimina [F6]" deletes the selected type itself, for every partner that carries it.
#include "partners/partners/CChildAziendaCardPane.h"
#include <QList>

class CDorvoListCtrl;
class QPushButton;

class CChildAziendaTipo : public CChildAziendaCardPane {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildAziendaTipo)
public:
    enum { IDD = 5533, IDR_ACCELERATORI = 5546, ID_AGGIUNGI = 5760, ID_RIMUOVI = 5761 };

    explicit CChildAziendaTipo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildAziendaTipo() override;

    void SetIdAzienda(long id) override { m_lIdAzienda = id; }
    long GetIdAzienda() const { return m_lIdAzienda; }
    // The ids of the ticked types (emptied first; empty while the list window does not exist).
    void GetTipoAzienda(QList<DWORD>& tipi) const;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return OnEventUpdate(); }
    bool OnEventUpdate() override;
    BOOL OnCommand(UINT id) override;

    void* GetVirtualProperty(const QString& name) override;

    void OnBnClickedChaztipoAggiungi();
    void OnBnClickedChaztipoRimuovi();

    CDorvoListCtrl* m_list;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;

protected:
    void OnEditingChanged(bool editing) override;
    // "Annulla" only leaves editing: the ticks shown stay.
    void OnAnnulla() override {}

private:
    long m_lIdAzienda = 0;
};
