// Match events appended as JSON lines by one background thread, so the game never waits on a disk.
package org.spectra.host;

import java.io.IOException;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.time.Instant;
import java.time.ZoneOffset;
import java.time.format.DateTimeFormatter;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.atomic.AtomicLong;

final class AnalyticsLog {
    /** Where events go instead of the state directory (-Dspectra.analytics=/tmp/events.jsonl). */
    static final String PATH_PROPERTY = "spectra.analytics";
    static final int CAPACITY = 1024;

    private static final DateTimeFormatter TIME =
            DateTimeFormatter.ofPattern("uuuu-MM-dd'T'HH:mm:ss.SSS'Z'").withZone(ZoneOffset.UTC);

    private static final AnalyticsLog SHARED = new AnalyticsLog(CAPACITY);

    /** One line and the file it belongs to, fixed when the event happened. */
    private record Entry(Path target, String line) {}

    private final BlockingQueue<Entry> queue;
    private final AtomicLong dropped = new AtomicLong();
    private volatile boolean dropReported;

    /** Guards accepted, processed and the writer thread's start. */
    private final Object progress = new Object();
    private long accepted;
    /** Entries taken off the queue and either written or lost to an I/O error. */
    private long processed;
    private Thread writerThread;

    // Touched by the writer thread only.
    private Path openTarget;
    private Writer openWriter;
    private boolean ioErrorReported;

    AnalyticsLog(int capacity) {
        queue = new ArrayBlockingQueue<>(capacity);
    }

    static AnalyticsLog shared() {
        return SHARED;
    }

    /** Queues one event; never blocks. Null options write "options":{}. */
    void log(String event, List<String> options) {
        Path target = targetPath(System.getProperty(PATH_PROPERTY), System.getenv("XDG_STATE_HOME"),
                System.getProperty("user.home"));
        String line = jsonLine(event, options, Instant.now());
        synchronized (progress) {
            startWriterIfNeeded();
            if (!queue.offer(new Entry(target, line))) {
                dropped.incrementAndGet();
                if (!dropReported) {
                    dropReported = true;
                    System.err.println("spectra host: analytics queue full, dropping events");
                }
                return;
            }
            accepted++;
        }
    }

    long droppedCount() {
        return dropped.get();
    }

    /** Waits until everything queued before the call has been written (or lost to an error). */
    boolean flush(long timeoutMillis) throws InterruptedException {
        long deadline = System.nanoTime() + timeoutMillis * 1_000_000L;
        synchronized (progress) {
            long goal = accepted;
            while (processed < goal) {
                long left = (deadline - System.nanoTime()) / 1_000_000L;
                if (left <= 0) {
                    return false;
                }
                progress.wait(left);
            }
            return true;
        }
    }

    /** The property first, then $XDG_STATE_HOME (absolute only, as XDG asks), then ~/.local/state. */
    static Path targetPath(String property, String xdgStateHome, String home) {
        if (property != null && !property.isEmpty()) {
            return Path.of(property);
        }
        Path stateDir;
        if (xdgStateHome != null && !xdgStateHome.isEmpty() && Path.of(xdgStateHome).isAbsolute()) {
            stateDir = Path.of(xdgStateHome);
        } else {
            stateDir = Path.of(home == null ? "" : home, ".local", "state");
        }
        return stateDir.resolve("spectra").resolve("analytics.jsonl");
    }

    static String jsonLine(String event, List<String> options, Instant when) {
        StringBuilder out = new StringBuilder(160);
        out.append("{\"event\":");
        quote(out, event);
        out.append(",\"options\":");
        if (options == null) {
            out.append("{}");
        } else {
            out.append('[');
            for (int i = 0; i < options.size(); i++) {
                if (i > 0) {
                    out.append(',');
                }
                quote(out, options.get(i));
            }
            out.append(']');
        }
        out.append(",\"time\":");
        quote(out, TIME.format(when));
        return out.append('}').toString();
    }

    /** JSON string; lone surrogates (possible from JNI's modified UTF-8) are kept as escapes. */
    static void quote(StringBuilder out, String text) {
        if (text == null) {
            out.append("null");
            return;
        }
        out.append('"');
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '"' -> out.append("\\\"");
                case '\\' -> out.append("\\\\");
                case '\n' -> out.append("\\n");
                case '\r' -> out.append("\\r");
                case '\t' -> out.append("\\t");
                case '\b' -> out.append("\\b");
                case '\f' -> out.append("\\f");
                default -> {
                    boolean pairedHigh = Character.isHighSurrogate(c) && i + 1 < text.length()
                            && Character.isLowSurrogate(text.charAt(i + 1));
                    if (pairedHigh) {
                        out.append(c).append(text.charAt(++i));
                    } else if (c < 0x20 || Character.isSurrogate(c)) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
                }
            }
        }
        out.append('"');
    }

    private void startWriterIfNeeded() {
        if (writerThread == null) {
            writerThread = new Thread(this::writeForever, "spectra-analytics");
            writerThread.setDaemon(true);
            writerThread.start();
        }
    }

    private void writeForever() {
        List<Entry> batch = new ArrayList<>();
        while (true) {
            try {
                batch.add(queue.take());
            } catch (InterruptedException stop) {
                closeQuietly();
                return;
            }
            queue.drainTo(batch);
            for (Entry entry : batch) {
                write(entry);
            }
            flushWriter();
            synchronized (progress) {
                processed += batch.size();
                progress.notifyAll();
            }
            batch.clear();
        }
    }

    private void write(Entry entry) {
        try {
            if (openWriter == null || !entry.target().equals(openTarget)) {
                closeQuietly();
                Path parent = entry.target().toAbsolutePath().getParent();
                if (parent != null) {
                    Files.createDirectories(parent);
                }
                openWriter = Files.newBufferedWriter(entry.target(), StandardCharsets.UTF_8,
                        StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE);
                openTarget = entry.target();
            }
            openWriter.write(entry.line());
            openWriter.write('\n');
        } catch (IOException | RuntimeException failure) {
            reportIoError(entry.target(), failure);
            closeQuietly();
        }
    }

    private void flushWriter() {
        if (openWriter == null) {
            return;
        }
        try {
            openWriter.flush();
        } catch (IOException failure) {
            reportIoError(openTarget, failure);
            closeQuietly();
        }
    }

    private void closeQuietly() {
        if (openWriter != null) {
            try {
                openWriter.close();
            } catch (IOException ignored) {
                // Already reported or about to be retried with a fresh open.
            }
        }
        openWriter = null;
        openTarget = null;
    }

    private void reportIoError(Path target, Exception failure) {
        if (!ioErrorReported) {
            ioErrorReported = true;
            System.err.println("spectra host: cannot write analytics to " + target + ": " + failure);
        }
    }
}
