/* block */
class A {
/** doc */
int? a;
}
