#pragma once
// Options page "Moduli": which product areas (table MODULO) the installation runs, one check
// box per module, whose tool tip names the page of the control panel the code gives. A note
// under the boxes says, as they are ticked, which counter desk a combination leaves unused (the
// "Banco" page holds one desk). Its changes are written by the dialog in the same transaction
// as the keys.
#include "manager/options/COptionsPage.h"

#include <QMap>
#include <functional>

class QLabel;
class QVBoxLayout;

class CDlgDorvoOpzioniModuli : public COptionsPage {
    Q_OBJECT
public:
    enum { IDD = 10203 };
    CDlgDorvoOpzioniModuli(QWidget* parent, CDatabase* database);
    ~CDlgDorvoOpzioniModuli() override;

    QStringList Keys() const override { return {}; }
    bool OnEventLoad() override;
    // Writes F_ATTIVO of the modules whose switch changed; throws CDBException.
    void WriteModules(CDatabase* database) const;

    // The check box of each module code, in code order.
    QMap<int, QCheckBox*> m_checks;
    // The note on the desks of the codes ticked (empty and hidden when there is none).
    QLabel* m_nota = nullptr;

    // The page of the control panel a module code gives.
    static QString Pagina(int code);
    // The note for the codes ticked: the desks the "Banco" page does not show.
    static QString Nota(const std::function<bool(int)>& ticked);

protected:
    bool Write() override;

private:
    void AggiornaNota();

    QVBoxLayout* m_layout;
    QMap<int, bool> m_stored;
    QMap<int, bool> m_changes;
};
