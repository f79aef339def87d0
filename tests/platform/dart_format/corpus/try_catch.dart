void f() {
try {
risky();
} on FormatException catch (e) {
print(e);
} catch (e, s) {
print(s);
} finally {
done();
}
}
