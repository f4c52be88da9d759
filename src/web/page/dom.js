'use strict';
// The few DOM helpers every part of the page uses.
Kalvera.dom = (() => {
    const byId = (id) => document.getElementById(id);

    function element(tag, className, text) {
        const node = document.createElement(tag);
        if (className) node.className = className;
        if (text !== undefined) node.textContent = text;
        return node;
    }

    // Resolves when the dialog has been closed, however it was.
    const closed = (dialog) =>
        new Promise((resolve) => {
            dialog.addEventListener('close', () => resolve(), { once: true });
        });

    return { byId, element, closed };
})();
