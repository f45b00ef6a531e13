# Keeps the zone ("Z name …") and link ("L target name") lines of a zic index:
# all the zone catalogue reads of it.
file(STRINGS ${INPUT} lines REGEX "^[ZL] ")
list(TRANSFORM lines REPLACE "^(Z [^ \t]+).*$" "\\1")
list(JOIN lines "\n" text)
file(WRITE ${OUTPUT} "${text}\n")
