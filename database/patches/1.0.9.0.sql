-- Brings a database of version 1.0.8 to version 1.0.9.

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.9.0' WHERE ID = 1;
