-- Views the generation reads.

-- Settlements of the commitments: one row per settlement with its date, amount and history.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMLIQ, S.DATAE, S.VADEM, S.PRODU
FROM DESSUB S;

-- Payments of the commitments: one row per payment allocation with its date and amount.
CREATE VIEW VIEWVAPAG (PKEMP, NEMPG, NUMSUB, ORDPGSEQ, CONTA, DTPAG, VAPAG) AS
SELECT R.PKEMP, R.NEMPG, R.NUMSUB, R.ORDPGSEQ, R.CONTA, R.DTLAN, R.VALOR
FROM RATEIO_PAGAMENTO R;
