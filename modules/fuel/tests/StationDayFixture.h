#pragma once
// The station's day: Alfa's first depot with three dispensers on two tanks (E1 and E2 draw
// gas oil from T1 at 1.80, E3 petrol from T2 at 1.90, VAT 22), prices planned by dispenser and
// day, and the station-movement causals with each flag.
#include "FuelUiFixture.h"

class StationDay : public FuelUi {
protected:
    void SetUp() override {
        FuelUi::SetUp();
        sql("UPDATE ARTICOLO SET ID_IVA = '22', PREZZO_PZ_EURO_IVATO = '1.80' WHERE ID = 'GAS'");
        sql("UPDATE ARTICOLO SET ID_IVA = '22', PREZZO_PZ_EURO_IVATO = '1.90' WHERE ID = 'BEN'");
        tank("T1", kAlfa, kAlfaUno, QStringLiteral("GAS"));
        tank("T2", kAlfa, kAlfaUno, QStringLiteral("BEN"));
        tank("T9", kAlfa, kAlfaDue, QStringLiteral("GAS"));
        dispenser("E1", "T1", kAlfa, kAlfaUno, QStringLiteral("1000"));
        dispenser("E2", "T1", kAlfa, kAlfaUno, QStringLiteral("500.5"));
        dispenser("E3", "T2", kAlfa, kAlfaUno, QStringLiteral("200"));
        dispenser("E9", "T9", kAlfa, kAlfaDue, QStringLiteral("10"));
    }

    static QComboBox* comboOf(QWidget* window, int id) {
        return qobject_cast<QComboBox*>(CDialogItem::Find(window, id));
    }
    void plan(const QString& dispenser, long depot, const QDate& day, const QString& price) {
        db().ExecuteSQL("INSERT INTO PREZZO_CARBURANTE_EROGATORE (DATA, PREZZO, ID_EROGATORE, ID_SOCIETA, ID_DEPOSITO) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {QDateTime(day, QTime(0, 0)), price, dispenser, qlonglong(kAlfa), qlonglong(depot)});
    }
    // A station-movement causal: flags client, voucher, card, notes (each with its mandatory
    // flag) and coins.
    long causal(const QString& name, int client, int voucher, int card, int notes, int coins = 0, int automatic = 0) {
        sql(QStringLiteral("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (DESCRIZIONE, ABBREVIAZIONE, F_CLIENTE, "
                           "F_CLIENTE_OBBLIGATORIO, F_BUONO, F_BUONO_OBBLIGATORIO, F_CARTA, F_CARTA_OBBLIGATORIO, "
                           "F_NOTE, F_NOTE_OBBLIGATORIO, F_VALORE, F_CORRISPETTIVI, F_AUTOMATICO, F_PEZZI_MONETA) "
                           "VALUES ('%1', 'X', %2, %3, %4, %5, %6, %7, %8, 0, 1, 0, %9, %10)")
                .arg(name)
                .arg(client ? 1 : 0)
                .arg(client > 1 ? 1 : 0)
                .arg(voucher ? 1 : 0)
                .arg(voucher > 1 ? 1 : 0)
                .arg(card ? 1 : 0)
                .arg(card > 1 ? 1 : 0)
                .arg(notes ? 1 : 0)
                .arg(automatic)
                .arg(coins));
        return count(QStringLiteral("SELECT MAX(ID) FROM CAUSALE_MOVIMENTO_DISTRIBUTORE WHERE DESCRIZIONE = '%1'").arg(name));
    }
};
