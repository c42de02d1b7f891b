-- Views the generation reads.

-- Settlements of the commitments: one row per settlement with its date, amount and history.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMLIQ, S.DATAE, S.VADEM, S.PRODU
FROM DESSUB S;
