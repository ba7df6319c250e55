-- Brings a database of version 1.0.10 to version 1.0.11.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.11.0' WHERE ID = 1;
