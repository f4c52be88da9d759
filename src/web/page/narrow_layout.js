'use strict';
// On a narrow screen (a phone, or a desktop window at 200 % zoom; the width
// of page.css's one-column layout) the fields stack in one column: the given
// loads under their check box, then the window's left column, the geometry,
// then its right one, the loads, each in the window's tab order. The fields
// are put in that order in the document, so that Tab walks them as they
// are seen; at desktop width they return to the window's tab order, row by
// row.
Kalvera.narrowLayout = (() => {
    const { byId } = Kalvera.dom;
    const narrow = matchMedia('(max-width: 759px)');

    function arrange() {
        const order = narrow.matches ? Kalvera.texts.narrowOrder : Kalvera.texts.fields;
        const rows = order.map((name) => byId(name).parentElement);
        // The document already in that order (at desktop width from the
        // start) is left as it is.
        if (rows.every((row, i) => i === 0 || rows[i - 1].nextElementSibling === row)) return;
        const focused = document.activeElement;
        rows[0].parentElement.append(...rows);
        // Moved, a field loses the focus; it keeps it here.
        if (focused && focused !== document.activeElement) focused.focus();
    }

    function wire() {
        arrange();
        narrow.addEventListener('change', arrange);
    }

    return { wire };
})();
