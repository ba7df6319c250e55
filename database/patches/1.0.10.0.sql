-- Brings a database of version 1.0.9 to version 1.0.10.

-- The suspended counter receipts of a workstation (causal 45) read by one index.
CREATE INDEX "IX_DOCUMENTO_CAUSALE_POSTAZIONE" ON "DOCUMENTO" ("ID_CAUSALE", "POSTAZIONE");
COMMIT;

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.10.0' WHERE ID = 1;
