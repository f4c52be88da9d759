#!/usr/bin/env python3
"""Writes the browser page as one self-contained HTML file.

The form is built from the window's own layouts (src/ui/UMain.ui, UAbout.ui,
USection.ui): captions, default texts, enabled states, grade list, tab order
and accessible names come from there, so the page and the window share one
source. The styles, the page script, the pictures and the WebAssembly core are
inlined too: the core's loader as it is, the module gzip-compressed in
base64 in a data block, which the page decodes and starts compiling in its
head (page.html).

    assemble_page.py SOURCE_DIR CORE_JS OUTPUT_HTML
        (CORE_JS's .wasm beside it; decimal_symbols.json in the build folder)
"""
import base64
import gzip
import html
import json
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def widgets(root):
    """Every widget of a layout by object name."""
    return {w.get("name"): w for w in root.iter("widget")}


def prop(widget, name):
    """A widget's string, bool or number property, None when not set."""
    for p in widget.findall("property"):
        if p.get("name") != name:
            continue
        for kind in ("string", "bool", "number", "cstring"):
            node = p.find(kind)
            if node is not None:
                text = node.text or ""
                if kind == "bool":
                    return text == "true"
                if kind == "number":
                    return int(text)
                return text
    return None


def menu_text(text):
    """A menu or button text without its mnemonic marker: "&Печать…" -> "Печать…"."""
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def attr(text):
    return html.escape(text, quote=True)


# The page script's parts, each in a file of its own in src/web/page, in the
# order they need one another; each adds one member to the page's one
# shared object, Kalvera (page.html).
SCRIPTS = [
    "dom.js",
    "decimal_symbol.js",
    "key_filter.js",
    "core_link.js",
    "message_box.js",
    "report_view.js",
    "sheet_diagram.js",
    "sheet_view.js",
    "sheet_info.js",
    "form.js",
    "narrow_layout.js",
    "printing.js",
    "selection_dialog.js",
    "project_list.js",
    "project_store.js",
    "project_actions.js",
    "main.js",
]


def geometry(widget):
    """A widget's x and y in its parent, from its geometry property."""
    rect = widget.find("property[@name='geometry']/rect")
    return int(rect.find("x").text), int(rect.find("y").text)


def narrow_order(w, fields):
    """The fields stacked in one column: the first row (the given loads, under
    the check box that switches them on), then the group's left column, then
    its right one, each from the top, as the window places them."""
    places = {name: geometry(w[name]) for name in fields}
    first_row = min(y for _, y in places.values())
    head = [name for name in fields if places[name][1] == first_row]
    rest = sorted((name for name in fields if name not in head), key=lambda n: places[n])
    return head + rest


def main_form(ui):
    root = ElementTree.parse(ui).getroot()
    w = widgets(root)
    actions = {a.get("name"): menu_text(prop(a, "text")) for a in root.iter("action")}
    tab_order = [t.text for t in root.find("tabstops")]
    parts = []
    fields = []
    for name in tab_order:
        widget = w[name]
        kind = widget.get("class")
        if kind == "QCheckBox":
            parts.append(
                f'<div class="check"><input type="checkbox" id="{name}">'
                f'<label for="{name}">{html.escape(prop(widget, "text"))}</label></div>'
            )
        elif kind == "TLabeledEdit":
            enabled = prop(widget, "enabled") is not False
            text = prop(widget, "text") or ""
            fields.append(name)
            parts.append(
                f'<div class="field"><input type="text" id="{name}" value="{attr(text)}"'
                f' autocomplete="off" spellcheck="false"{"" if enabled else " disabled"}>'
                f'<label for="{name}">{html.escape(prop(widget, "labelText"))}</label></div>'
            )
    group = w["GroupBox1"]
    form = [
        '<div class="client">',
        '<div class="panel" id="Panel1">{{SCHEME}}</div>',
        f'<fieldset id="GroupBox1"><legend>{html.escape(prop(group, "title"))}</legend>',
        '<div class="fields">',
        *parts,
        "</div></fieldset>",
    ]
    sort = w["CBSort"]
    items = [prop(i, "text") for i in sort.findall("item")]
    current = prop(sort, "currentIndex") or 0
    options = "".join(
        f'<option{" selected" if i == current else ""}>{html.escape(t)}</option>' for i, t in enumerate(items)
    )
    buttons = {
        "Button2": f'<button type="button" id="Button2" class="about">'
        f'{html.escape(prop(w["Button2"], "text"))}</button>',
        "CBSort": f'<div class="sort"><select id="CBSort">{options}</select>'
        f'<label for="CBSort" id="Label1">{html.escape(prop(w["Label1"], "text"))}</label></div>',
        "Button1": f'<button type="button" id="Button1" class="calculate">'
        f'{html.escape(prop(w["Button1"], "text"))}</button>',
        "Report": f'<div id="Report" role="textbox" aria-multiline="true" contenteditable="true"'
        f' aria-label="{attr(prop(w["Report"], "accessibleName"))}"></div>',
    }
    for name in tab_order:
        if name in buttons:
            form.append(buttons[name])
    form.append("</div>")
    # The calculation's warnings, beside the window's client area, never in
    # it: announced as they appear.
    form.append('<div id="Warnings" role="alert"></div>')
    commands = [
        ("ActionSelectSection", "select"),
        ("ActionSheetInfo", "sheet-info"),
        ("ActionSavePdf", "pdf"),
        ("ActionSaveBooklet", "booklet"),
        ("ActionPrint", "print"),
    ]
    form.append('<div class="commands">')
    for action, role in commands:
        disabled = "" if prop(root.find(f".//action[@name='{action}']"), "enabled") is not False else " disabled"
        form.append(
            f'<button type="button" id="{action}" data-command="{role}"{disabled}>'
            f"{html.escape(actions[action])}</button>"
        )
    form.append("</div>")
    # The window starts with the focus on the first control of its tab order.
    # Declared rather than set from the script, the focus is given when the
    # form is first drawn, so the script forces no layout of a half-parsed page.
    first = f'id="{tab_order[0]}"'
    html_text = "\n".join(form)
    assert first in html_text, tab_order[0]
    html_text = html_text.replace(first, f"{first} autofocus", 1)
    texts = {
        "fields": fields,
        "narrowOrder": narrow_order(w, fields),
        "schemeName": prop(w["Image1"], "accessibleName"),
        "schemeDescription": prop(w["Image1"], "accessibleDescription"),
    }
    return html_text, texts


def about_dialog(ui, wordmark):
    root = ElementTree.parse(ui).getroot()
    w = widgets(root)
    title = prop(root.find("widget"), "windowTitle")
    memo = w["Memo1"]
    return (
        f'<dialog id="FAbout" aria-labelledby="FAboutTitle">'
        f'<h2 id="FAboutTitle">{html.escape(title)}</h2>'
        f'<div class="wordmark">{wordmark}</div>'
        f'<textarea id="Memo1" readonly rows="16" aria-label="{attr(prop(memo, "accessibleName"))}">'
        f'{html.escape(prop(memo, "plainText"))}</textarea>'
        f'<div class="dialog-foot"><span id="AboutLabel1">{html.escape(prop(w["Label1"], "text"))}</span>'
        f'<button type="button" id="AboutButton1">{html.escape(prop(w["Button1"], "text"))}</button></div>'
        f"</dialog>"
    )


def thickness_field(w):
    """The selection's smallest thickness, a number field with the window's
    caption, bounds and description."""
    spin = w["SpinMinStrB"]
    bounds = {key: prop(spin, key) for key in ("minimum", "maximum", "value")}
    return (
        f'<div class="thickness"><label for="SpinMinStrB" id="LabelMinStrB">'
        f'{html.escape(menu_text(prop(w["LabelMinStrB"], "text")))}</label>'
        f'<input type="number" id="SpinMinStrB" min="{bounds["minimum"]}" max="{bounds["maximum"]}"'
        f' step="1" value="{bounds["value"]}"'
        f' aria-description="{attr(prop(spin, "accessibleDescription"))}"></div>'
    )


def section_dialog(ui):
    root = ElementTree.parse(ui).getroot()
    w = widgets(root)
    title = prop(root.find("widget"), "windowTitle")
    grid = w["GridSections"]
    headers = "".join(f'<th scope="col">{html.escape(prop(c, "text"))}</th>' for c in grid.findall("column"))
    return (
        f'<dialog id="FSection" aria-labelledby="FSectionTitle">'
        f'<h2 id="FSectionTitle">{html.escape(title)}</h2>'
        # The summary is read by its own text, as in the window.
        f'<p id="LabelSummary" role="status"'
        f' aria-description="{attr(prop(w["LabelSummary"], "accessibleDescription"))}"></p>'
        + thickness_field(w)
        + f'<div class="grid-wrap"><table id="GridSections"'
        f' aria-label="{attr(prop(grid, "accessibleName"))}"'
        f' aria-description="{attr(prop(grid, "accessibleDescription"))}">'
        f"<thead><tr>{headers}</tr></thead><tbody></tbody></table></div>"
        f'<p id="LabelSlender" hidden></p>'
        f'<div class="dialog-foot"><button type="button" id="ButtonApply"'
        f' aria-description="{attr(prop(w["ButtonApply"], "accessibleDescription"))}">'
        f'{html.escape(prop(w["ButtonApply"], "accessibleName"))}</button>'
        f'<button type="button" id="ButtonCancel"'
        f' aria-description="{attr(prop(w["ButtonCancel"], "accessibleDescription"))}">'
        f'{html.escape(prop(w["ButtonCancel"], "accessibleName"))}</button></div>'
        f"</dialog>"
    )


def sheet_info_dialog(ui):
    """ "Сведения для листа": the window's four labelled texts, the bound's note, OK and Cancel."""
    root = ElementTree.parse(ui).getroot()
    w = widgets(root)
    title = prop(root.find("widget"), "windowTitle")
    rows = []
    for label, edit in (
        ("LabelObject", "EditObject"),
        ("LabelElement", "EditElement"),
        ("LabelDesigner", "EditDesigner"),
        ("LabelChecker", "EditChecker"),
    ):
        rows.append(
            f'<label for="{edit}">{html.escape(menu_text(prop(w[label], "text")))}</label>'
            f'<input type="text" id="{edit}" autocomplete="off" spellcheck="false"'
            f' aria-label="{attr(prop(w[edit], "accessibleName"))}">'
        )
    return (
        f'<dialog id="FSheetInfo" aria-labelledby="FSheetInfoTitle">'
        f'<h2 id="FSheetInfoTitle">{html.escape(title)}</h2>'
        f'<form method="dialog"><div class="sheet-info">{"".join(rows)}</div>'
        # The bound's note, as the window's LabelLimit, written by the page
        # from the core's words.
        f'<p id="LabelLimit" hidden></p>'
        # The window's button box: Qt's own Russian words for OK and Cancel.
        f'<div class="dialog-foot"><button type="submit" id="SheetInfoOk">OK</button>'
        f'<button type="button" id="SheetInfoCancel">Отмена</button></div></form>'
        f"</dialog>"
    )


def picture(path, name, description=None):
    """An SVG inlined as an image with an accessible name; its own title is dropped."""
    root = ElementTree.parse(path).getroot()
    ElementTree.register_namespace("", "http://www.w3.org/2000/svg")
    for title in root.findall("{http://www.w3.org/2000/svg}title"):
        root.remove(title)
    root.set("role", "img")
    root.set("aria-label", name)
    if description:
        root.set("aria-description", description)
    return ElementTree.tostring(root, encoding="unicode")


def script_text(text):
    """JavaScript safe inside a <script> element, in ASCII (see main)."""
    text = text.replace("</script", "<\\/script").replace("<!--", "<\\!--")
    # A JavaScript escape means the same character in a string, a template
    # or a regular expression; in a comment it is only read. After a
    # backslash it would not ("\ж" would read as a backslash and "u0436"),
    # so a script that holds one is refused.
    if re.search(r"\\[^\x00-\x7f]", text):
        raise ValueError("a backslash before a character beyond ASCII in a script")
    # JSON writes a character as JavaScript does: \u and its UTF-16 units.
    return re.sub(r"[^\x00-\x7f]", lambda m: json.dumps(m.group(0))[1:-1], text)


def markup_text(text):
    """HTML in ASCII (see main): every other character as a reference."""
    return text.encode("ascii", "xmlcharrefreplace").decode("ascii")


def main():
    source, core_js, output = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    ui = source / "src/ui"
    page = source / "src/web/page"
    form, texts = main_form(ui / "UMain.ui")
    # The window's title and every message box's caption: the program's name
    # and the version the build was configured with (kalvera/version.h).
    version_header = core_js.parent.parent / "include/kalvera/version.h"
    version = re.search(r'#define KALVERA_VERSION "([^"]+)"', version_header.read_text()).group(1)
    texts["title"] = "Кальвера " + version
    # The decimal symbol of every language (decimal_symbols.mjs, run by
    # scripts/build-web.sh into the build folder).
    texts["decimalSymbols"] = json.loads((core_js.parent.parent / "decimal_symbols.json").read_text())
    scheme = picture(ui / "pictures/scheme.svg", texts["schemeName"], texts["schemeDescription"])
    form = form.replace("{{SCHEME}}", scheme)
    about = ElementTree.parse(ui / "UAbout.ui").getroot()
    wordmark = picture(ui / "pictures/wordmark.svg", prop(widgets(about)["Image1"], "accessibleName"))
    dialogs = "\n".join(
        [
            about_dialog(ui / "UAbout.ui", wordmark),
            section_dialog(ui / "USection.ui"),
            sheet_info_dialog(ui / "USheetInfo.ui"),
        ]
    )
    # The template's own texts as references too; its inline script must be
    # ASCII already, as a reference would not be read back in a script.
    template = (page / "page.html").read_text(encoding="utf-8")
    for script in re.findall(r"<script\b[^>]*>([\s\S]*?)</script>", template):
        if not script.isascii():
            raise ValueError("a character beyond ASCII in the template's script")
    template = markup_text(template)
    parts = {
        "TITLE": markup_text(html.escape(texts["title"])),
        # The program's icon, inline, so that the browser asks no server for one.
        "ICON": "data:image/svg+xml;base64,"
        + base64.b64encode((ui / "pictures/mainicon.svg").read_bytes()).decode("ascii"),
        "STYLE": (page / "page.css").read_text(encoding="ascii"),
        "FORM": markup_text(form),
        "DIALOGS": markup_text(dialogs),
        "CORE": script_text(core_js.read_text(encoding="utf-8")),
        "CORE_MODULE": base64.b64encode(gzip.compress(core_js.with_suffix(".wasm").read_bytes(), 9, mtime=0)).decode(
            "ascii"
        ),
        "TEXTS": script_text(json.dumps(texts)),
        "SCRIPTS": "\n".join(
            f"<script>{script_text((page / name).read_text(encoding='utf-8'))}</script>" for name in SCRIPTS
        ),
    }
    # One pass, so that no inlined part is read for placeholders.
    result = re.sub(r"\{\{([A-Z0-9_]+)\}\}", lambda m: parts[m.group(1)], template)
    # In ASCII alone, every other character written as a reference or an
    # escape: Chromium decodes a UTF-8 document that holds any other
    # character several times slower, on the main thread and twice over
    # (for this page 10-15 ms of its start against 2-3 ms).
    output.write_text(result, encoding="ascii")


if __name__ == "__main__":
    main()
