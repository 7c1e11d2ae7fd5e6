#!/usr/bin/env python3
"""Writes the platform reports the class's results are tested with, as
Moodle's interactions report downloads them: the tab-separated "CSV" (PHP's
fputcsv with a tab), ODS and Excel. Ten learners of a class; German and
English sites; only the responses, or with the questions, right answers and
results switched on. Run it from this folder; its files are committed."""
import zipfile
from xml.sax.saxutils import escape

# One learner and attempt: name, e-mail, attempt (None: no attempt), interactions.
# An interaction: (id, response, right answer, result).
def row(g, b, G, B, extra=""):
    def cell(v):
        return "?" if v is None else str(v)
    return "g=%s;b=%s;G=%s;B=%s%s" % (cell(g), cell(b), cell(G), cell(B), extra)

def rows(pairs, start=1):
    return [("messung-%d" % (start + i), response, "", "") for i, response in enumerate(pairs)]

def b_series(bs, g=300, G=120):
    return [row(g, b, G, round(b * G / g)) for b in bs]

def lens_row(g, b, B):
    return row(g, b, 30, B, ";D=10;f=?;1/g=%.3f;1/b=%.3f;gb/(g+b)=?" % (100 / g, 100 / b))

learners = [
    ("Ada Lovelace", "ada@example.org", 1, rows(b_series([100, 125, 150, 175, 200]))),
    ("Ben Okafor", "ben@example.org", 1, rows(b_series([100, 150, 200]))),
    ("Ben Okafor", "ben@example.org", 2, rows(b_series([125, 175]))),
    ("Clara Schmidt", "clara@example.org", None, []),
    # The lens lesson with f hidden: the rows say f=?, and f is predicted once.
    ("Dana Ionescu", "dana@example.org", 1,
     rows([lens_row(100, 100, 30)]) + [("vorhersage-1-f", "48", "50", "correct")] +
     rows([lens_row(150, 75, 15), lens_row(200, 67, 10), lens_row(300, 60, 6)], start=2)),
    # Two values of g, and a row typed wrong (960 for 96).
    ("Emil Brandt", "emil@example.org", 1,
     rows([row(300, 150, 120, 60), row(250, 150, 120, 72), row(250, 200, 120, 960)])),
    ("Fatma Yılmaz", "fatma@example.org", 1, rows(b_series([80, 120, 160]))),
    ("Greta Berg", "greta@example.org", 1, rows(b_series([90, 180]))),
    ("Hans Müller", "hans@example.org", 1, rows(b_series([110, 130, 170, 190]))),
    # B hidden: the rows say B=?, and B is predicted twice (60 right, 75 for 80 wrong).
    ("Ida Nowak", "ida@example.org", 1,
     rows([row(300, 150, 120, None)]) + [("vorhersage-1-B", "60", "60", "correct")] +
     rows([row(300, 200, 120, None)], start=2) + [("vorhersage-2-B", "75", "80", "wrong")]),
    ("Jonas Weber", "jonas@example.org", 1, rows(b_series([60, 240]))),
]

headers = {
    "de": ["Vollständiger Name", "E-Mail-Adresse", "Versuch", "Begonnen am", "Zuletzt bearbeitet", "Bewertung",
           "spektrolin Lochkamera", "Frage {}", "Antwort {}", "Richtige Antwort {}", "Ergebnis {}"],
    "en": ["Full name", "Email address", "Attempt", "Started on", "Last accessed on", "Score",
           "spektrolin pinhole camera", "Question {}", "Response {}", "Right answer {}", "Result {}"],
}
dates = {"de": "Montag, 14. Dezember 2026, 10:{:02d}", "en": "Monday, 14 December 2026, 10:{:02d} AM"}
status = {"de": "Abgeschlossen", "en": "Completed"}

def table(lang, full):
    count = max(len(l[3]) for l in learners)
    h = headers[lang]
    # Question, response, right answer, result; by default only the responses.
    parts = [0, 1, 2, 3] if full else [1]
    head = h[:7]
    for n in range(count):
        for p in parts:
            head.append(h[7 + p].format(n + 1))
    lines = [head]
    for i, (name, mail, attempt, interactions) in enumerate(learners):
        if attempt is None:
            line = [name, mail, "-", "-", "-", "-", ""]
        else:
            line = [name, mail, attempt, dates[lang].format(10 + i), dates[lang].format(40 + i), 100, status[lang]]
        for n in range(count):
            cells = interactions[n] if n < len(interactions) else ("", "", "", "")
            ident, response, right, result = cells
            # The download escapes each response as HTML does.
            response = escape(response, {'"': "&quot;"})
            values = [ident, response, right, result]
            for p in parts:
                line.append(int(values[p]) if p == 2 and values[p] else values[p])
        lines.append(line)
    return lines

def fputcsv_tab(lines):
    def cell(value):
        text = str(value)
        if any(c in text for c in '\t" \r\n'):
            text = '"' + text.replace('"', '""') + '"'
        return text
    return "".join("\t".join(cell(v) for v in line) + "\n" for line in lines)

def ods(lines, path):
    body = []
    for line in lines:
        cells = []
        empties = 0
        def flush():
            nonlocal empties
            if empties:
                cells.append('<table:table-cell table:number-columns-repeated="%d"/>' % empties if empties > 1
                             else "<table:table-cell/>")
            empties = 0
        for value in line:
            if value == "":
                empties += 1
                continue
            flush()
            if isinstance(value, int):
                cells.append('<table:table-cell office:value-type="float" office:value="%d"><text:p>%d</text:p></table:table-cell>'
                             % (value, value))
            else:
                cells.append('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(str(value)))
        flush()
        body.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n'
               '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
               '<office:body><office:spreadsheet><table:table table:name="Interaktionen">'
               + "".join(body) + "</table:table></office:spreadsheet></office:body></office:document-content>")
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest '
                'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
                '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>')
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)

def column_name(n):
    name = ""
    n += 1
    while n:
        n, r = divmod(n - 1, 26)
        name = chr(65 + r) + name
    return name

def xlsx(lines, path):
    strings = []
    index = {}
    rows_xml = []
    for r, line in enumerate(lines, 1):
        cells = []
        for c, value in enumerate(line):
            ref = column_name(c) + str(r)
            if value == "":
                continue  # Excel leaves empty cells out
            if isinstance(value, int):
                cells.append('<c r="%s"><v>%d</v></c>' % (ref, value))
            else:
                if value not in index:
                    index[value] = len(strings)
                    strings.append(value)
                cells.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, index[value]))
        rows_xml.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    files = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
            '</Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel,
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s"><sheets>'
            '<sheet name="Interaktionen" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel),
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (rel, rel),
        "xl/worksheets/sheet1.xml": '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>'
            % (main, "".join(rows_xml)),
        "xl/sharedStrings.xml": '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
            % (main, len(strings), len(strings), "".join("<si><t>%s</t></si>" % escape(s) for s in strings)),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in files.items():
            z.writestr(name, text)

for lang in ("de", "en"):
    for full in (False, True):
        stem = "report-%s-%s" % (lang, "full" if full else "responses")
        lines = table(lang, full)
        with open(stem + ".txt", "w", encoding="utf-8", newline="") as f:
            f.write(fputcsv_tab(lines))
        ods(lines, stem + ".ods")
        xlsx(lines, stem + ".xlsx")
