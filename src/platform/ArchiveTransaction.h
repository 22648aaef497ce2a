// A transaction on the working archive that record classes can join, so that one window's save
// spans the records it writes:
//
//     ArchiveTransaction tx(cn);    // begins, or joins the transaction already open
//     ... statements ...
//     tx.commit();                  // the outermost owner commits; a joiner's commit does nothing
//
// A scope that ends without commit() rolls back when it owns the transaction (an exception on
// the way out included). A joiner that ends without commit() does nothing: the owner decides.
#pragma once
#include "platform/Archive.h"

class ArchiveTransaction
{
public:
    explicit ArchiveTransaction(const ArchiveConnection &cn);
    ~ArchiveTransaction();
    ArchiveTransaction(const ArchiveTransaction &) = delete;
    ArchiveTransaction &operator=(const ArchiveTransaction &) = delete;

    // Throws QvError when the commit fails; the transaction then rolls back at scope end.
    void commit();
    // Rolls back now (owner only); does not throw.
    void rollback();
    bool owns() const { return m_owner; }

private:
    ArchiveConnection m_cn;
    bool m_owner = false;
    bool m_done = false;
};
