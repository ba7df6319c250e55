-- Brings a database of version 1.0.10 to version 1.0.11.

-- A receipt to verify keeps the register's receipt counter read before it.
ALTER TABLE "SCONTRINO_DA_VERIFICARE" ADD "CONTATORE" INTEGER;
COMMIT;

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.11.0' WHERE ID = 1;
