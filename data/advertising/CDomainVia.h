#pragma once
// A street of the flyer distribution: its name, the town (postal zone) it is in, whether it is
// in use, and the distribution zones it belongs to. It loads itself from VIA and VIA_ZONA and
// stores both all or nothing. Database errors reach the caller as CDBException.
#include "dblib/CDomainClass.h"
#include <QList>
#include <QString>

class CDomainVia : public CDomainClass {
public:
    explicit CDomainVia(CDatabase* database = nullptr);
    CDomainVia(const CDomainVia& other) = default;
    CDomainVia& operator=(const CDomainVia& other) = default;
    ~CDomainVia() override;

    // Reads street ID with its zones (by zone); false when there is none.
    bool DB_Load() override;

    long Get_ID() const { return m_ID; }
    void Set_ID(long id) { m_ID = id; }
    const QString& Get_DESCRIZIONE() const { return m_DESCRIZIONE; }
    void Set_DESCRIZIONE(const QString& text) { m_DESCRIZIONE = text; }
    long Get_ID_ZONA_POSTALE() const { return m_ID_ZONA_POSTALE; }
    void Set_ID_ZONA_POSTALE(long id) { m_ID_ZONA_POSTALE = id; }
    bool Get_F_IN_USO() const { return m_F_IN_USO; }
    void Set_F_IN_USO(bool inUse) { m_F_IN_USO = inUse; }
    const QList<long>& Get_ZONE() const { return m_zone; }
    void Set_ZONE(const QList<long>& zone) { m_zone = zone; }

protected:
    // Adds (under a new key from GET_ID_VIA, given back when the store fails) or edits the
    // street, its zones written anew, all or nothing. False, with nothing written, when the
    // street to edit has gone. Deleting is not done here. Database errors go through.
    bool DB_Update(EDB_Operation operation) override;

private:
    long m_ID = -1;
    QString m_DESCRIZIONE;
    long m_ID_ZONA_POSTALE = -1;
    bool m_F_IN_USO = true;
    QList<long> m_zone;
};
