#pragma once
// The controlled-transaction rule that processes, domain objects and windows share: only the
// transaction controller, or a forced call, acts. A begin while the connection already has a
// transaction joins it: the commit or rollback that follows from the same object leaves the
// transaction to the one who began it, so that a forced caller works inside its process's
// transaction whatever the flag.
class CDatabase;

class CControlledTrans {
public:
    void Begin(CDatabase* database, bool allowed);
    void Commit(CDatabase* database, bool allowed);
    void Rollback(CDatabase* database, bool allowed);
    // Whether this object's last begin joined a transaction begun by another.
    bool IsJoined() const { return m_joined > 0; }

private:
    int m_joined = 0; // begins that joined and whose end is still to come
};
