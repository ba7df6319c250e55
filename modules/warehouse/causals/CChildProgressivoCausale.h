#pragma once
// The "Progressivi" page of a warehouse causal: the numbering counters the causal uses in its
// company for the current calendar year. "Nuovo" adds one chosen from the counter list (a
// counter once only), "Elimina" takes the selected one away; the links are written when the
// causal is saved, inside the causal dialog's transaction (links of other companies and years
// are never touched).
#include "framework/dialogs/CDorvoChildDialog.h"

class CDorvoListCtrl;
class QLineEdit;
class QPushButton;

class CChildProgressivoCausale : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildProgressivoCausale)
public:
    enum { IDD = 8305 };

    CChildProgressivoCausale(QWidget* parent, CDatabase* database);
    ~CChildProgressivoCausale() override;

    void SetIdModulo(int id) { m_nIdModulo = id; }
    void SetIdCausale(long id) { m_lIdCausale = id; }
    void SetIdSocieta(long id) { m_lIdSocieta = id; }
    long GetIdSocieta() const { return m_lIdSocieta; }
    // The warning a causal without a counter of the page's company and current year gets at
    // its save (its documents would have no number); empty when it has one, and for a counter
    // sale's or a system causal, which no counter numbers.
    QString AvvisoSenzaProgressivo(const QString& descrizione);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnNuovo();
    void OnElimina();
    // Adds the counter at the top, unless the list has it already (then the user is told).
    bool AggiungiProgressivo(const QString& codice, const QString& serie, const QString& numero, bool azzera);

    CDorvoListCtrl* m_List;
    QLineEdit* m_editNome;
    QLineEdit* m_editRagioneSociale;
    QPushButton* m_btnNuovo;
    QPushButton* m_btnElimina;

private:
    void InserisciLegami();
    static int AnnoCorrente();

    int m_nIdModulo = 5;
    long m_lIdCausale = -1;
    long m_lIdSocieta;
};
