// Strings out of the core's memory: readUtf16(at, units) is the string of
// the `units` UTF-16 units at byte address `at`, which is the form of every
// answer of the core's (binding.cpp).
//
// A TextDecoder call costs more than the decoding itself: 1.35 us for a
// report's 330 units in Chromium 156, a quarter of a calculation's time.
// Where the browser has the JS String Builtins, a helper module of a few
// dozen bytes, assembled below, copies the units into a WebAssembly array
// and the engine's String.fromCharCodeArray makes the string of them:
// 0.30 us for the same report. A browser without those builtins, or
// without WebAssembly's garbage-collected arrays, refuses the helper, and
// the decoder reads instead. The two give the same string for the core's
// texts, which hold no lone surrogate (the decoder would replace one).
//
// Compiling the helper takes about a millisecond of the main thread, so the
// page reads with the decoder alone (KalveraUtf16Decoder) until it needs
// the faster reader (KalveraUtf16Reader).
function KalveraUtf16Decoder(memory) {
    const decoder = new TextDecoder('utf-16le', { ignoreBOM: true });
    return (at, units) => decoder.decode(new Uint16Array(memory.buffer, at, units));
}

function KalveraUtf16Reader(memory) {
    const bytes = helperModule(); // outside the try: a fault of its own is not a refusal
    let helper;
    try {
        helper = new WebAssembly.Instance(new WebAssembly.Module(bytes, { builtins: ['js-string'] }),
            { core: { memory } });
    } catch {
        return KalveraUtf16Decoder(memory);
    }
    return helper.exports.read;
}

// The helper, in the binary format; as text:
//   (type $units (array (mut i16)))
//   (import "wasm:js-string" "fromCharCodeArray"
//     (func $string (param (ref null $units) i32 i32) (result (ref extern))))
//   (import "core" "memory" (memory 0))
//   (func (export "read") (param $at i32) (param $count i32) (result externref)
//     (local $array (ref null $units)) (local $i i32)
//     (local.set $array (array.new_default $units (local.get $count)))
//     (block $done (loop $next
//       (br_if $done (i32.ge_u (local.get $i) (local.get $count)))
//       (array.set $units (local.get $array) (local.get $i)
//         (i32.load16_u (i32.add (local.get $at) (i32.shl (local.get $i) (i32.const 1)))))
//       (local.set $i (i32.add (local.get $i) (i32.const 1)))
//       (br $next)))
//     (call $string (local.get $array) (i32.const 0) (local.get $count)))
// Every number below is below 128, so each is one byte of LEB128.
function helperModule() {
    const name = (text) => [text.length, ...Array.from(text, (c) => c.charCodeAt(0))];
    const section = (id, contents) => {
        if (contents.length >= 128) throw new Error('a section too long for one byte of size');
        return [id, contents.length, ...contents];
    };
    const vector = (...items) => [items.length, ...items.flat()];
    const [i32, externref, array, func, refNull, ref, extern] = [0x7F, 0x6F, 0x5E, 0x60, 0x63, 0x64, 0x6F];
    const [mutable, i16] = [0x01, 0x77];
    const [funcKind, memoryKind, minimumOnly] = [0x00, 0x02, 0x00]; // of imports and exports
    const [units, stringType, readType] = [0, 1, 2]; // type indices
    const [string, read] = [0, 1]; // function indices: imports first
    const [at, count, arrayLocal, i] = [0, 1, 2, 3]; // local indices
    const get = (local) => [0x20, local];
    const set = (local) => [0x21, local];
    const constant = (value) => [0x41, value];
    const gc = (op) => [0xFB, op, units];
    const [arrayNewDefault, arraySet] = [0x07, 0x0E];
    const [block, loop, end, br, brIf, call, empty] = [0x02, 0x03, 0x0B, 0x0C, 0x0D, 0x10, 0x40];
    const [geU, add, shl, load16U] = [0x4F, 0x6A, 0x74, 0x2F];
    const body = [
        ...vector([1, refNull, units], [1, i32]),
        ...get(count), ...gc(arrayNewDefault), ...set(arrayLocal),
        block, empty, loop, empty,
        ...get(i), ...get(count), geU, brIf, 1,
        ...get(arrayLocal), ...get(i),
        ...get(at), ...get(i), ...constant(1), shl, add, load16U, 1, 0, // 2-byte aligned, offset 0
        ...gc(arraySet),
        ...get(i), ...constant(1), add, ...set(i),
        br, 0,
        end, end,
        ...get(arrayLocal), ...constant(0), ...get(count), call, string,
        end,
    ];
    return new Uint8Array([
        0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00, // "\0asm", version 1
        ...section(1, vector(
            [array, i16, mutable],
            [func, ...vector([refNull, units], [i32], [i32]), ...vector([ref, extern])],
            [func, ...vector([i32], [i32]), ...vector([externref])])),
        ...section(2, vector(
            [...name('wasm:js-string'), ...name('fromCharCodeArray'), funcKind, stringType],
            [...name('core'), ...name('memory'), memoryKind, minimumOnly, 0])), // at least 0 pages
        ...section(3, vector([readType])),
        ...section(7, vector([...name('read'), funcKind, read])),
        ...section(10, vector([body.length, ...body])),
    ]);
}
