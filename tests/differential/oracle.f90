! Reference program for the record layer's differential tests: it does with
! the Fortran run-time library what the engine does by hand, so that the two
! can be compared byte for byte and bit for bit.
!
!   record_oracle write MANIFEST RESULTS
!     Each case is a runtime format and a typed value list (reals by their
!     64-bit patterns, so nothing is lost in transit), written with one
!     formatted WRITE; or a list of integers written list-directed. Every
!     case's records are followed by a record holding only char(1); a
!     rejected case adds a record starting with char(2) and the message.
!
!   record_oracle read MANIFEST RESULTS
!     Each case names a file and a sequence of list-directed READs on it,
!     each into integer and real targets given with their starting values.
!     After each READ: its iostat and every target (reals as bit patterns).
!     A READ that fails ends its case.
program record_oracle
  use, intrinsic :: iso_fortran_env, only: int32, int64, real64
  implicit none
  character(len=16) :: mode
  character(len=4096) :: manifest, results

  call get_command_argument(1, mode)
  call get_command_argument(2, manifest)
  call get_command_argument(3, results)
  select case (trim(mode))
  case ('write')
    call run_writes(trim(manifest), trim(results))
  case ('read')
    call run_reads(trim(manifest), trim(results))
  case default
    error stop 'usage: record_oracle write|read MANIFEST RESULTS'
  end select

contains

  function bits_to_real(text) result(x)
    character(len=*), intent(in) :: text
    real(real64) :: x
    integer(int64) :: bits
    read(text, '(Z16)') bits
    x = transfer(bits, x)
  end function bits_to_real

  subroutine run_writes(manifest_name, results_name)
    character(len=*), intent(in) :: manifest_name, results_name
    integer, parameter :: max_values = 1024, max_text = 512
    integer :: mu, ou, ncase, c, k, i, j, flen, ios
    logical :: formatted
    character(len=:), allocatable :: fmt
    character(len=max_text + 8) :: line
    character(len=max_text), save :: texts(max_values)
    real(real64) :: reals(max_values)
    integer(int32) :: ints(max_values)
    integer :: text_len(max_values), is_real(max_values), is_int(max_values), is_text(max_values)
    character(len=512) :: msg

    open(newunit=mu, file=manifest_name, status='old', action='read')
    open(newunit=ou, file=results_name, status='replace', action='write')
    read(mu, *) ncase
    do c = 1, ncase
      read(mu, '(A)') line
      formatted = line(1:1) == 'W'
      if (formatted) then
        read(line(2:), *) flen, k
        if (allocated(fmt)) deallocate(fmt)
        allocate(character(len=flen) :: fmt)
        read(mu, '(A)') fmt
      else
        read(line(2:), *) k
      end if
      is_real(1:k) = 0
      is_int(1:k) = 0
      is_text(1:k) = 0
      do i = 1, k
        read(mu, '(A)') line
        select case (line(1:1))
        case ('R')
          is_real(i) = 1
          reals(i) = bits_to_real(line(3:18))
        case ('I')
          is_int(i) = 1
          read(line(3:), *) ints(i)
        case ('A')
          is_text(i) = 1
          read(line(3:), *) text_len(i)
          read(mu, '(A)') texts(i)
        end select
      end do
      msg = ''
      if (formatted) then
        ! Zero-trip inner loops pick the one item of the right type, so a
        ! single WRITE sees the mixed list in order.
        write(ou, fmt, iostat=ios, iomsg=msg) &
          ((reals(i), j = 1, is_real(i)), (ints(i), j = 1, is_int(i)), &
           (texts(i)(1:text_len(i)), j = 1, is_text(i)), i = 1, k)
      else
        write(ou, *, iostat=ios, iomsg=msg) (ints(i), i = 1, k)
      end if
      if (ios /= 0) write(ou, '(A)') achar(2) // trim(msg)
      write(ou, '(A)') achar(1)
    end do
    close(ou)
    close(mu)
  end subroutine run_writes

  subroutine run_reads(manifest_name, results_name)
    character(len=*), intent(in) :: manifest_name, results_name
    integer, parameter :: max_targets = 256
    integer :: mu, ou, fu, ncase, c, nread, r, n, i, j, ios
    character(len=4096) :: file_name
    character(len=max_targets) :: kinds
    character(len=64) :: line
    real(real64) :: reals(max_targets)
    integer(int32) :: ints(max_targets)
    integer :: is_real(max_targets), is_int(max_targets)

    open(newunit=mu, file=manifest_name, status='old', action='read')
    open(newunit=ou, file=results_name, status='replace', action='write')
    read(mu, *) ncase
    do c = 1, ncase
      read(mu, '(A)') file_name
      read(mu, *) nread
      open(newunit=fu, file=trim(file_name), status='old', action='read')
      ios = 0
      do r = 1, nread
        read(mu, *) n
        read(mu, '(A)') kinds
        is_real(1:n) = 0
        is_int(1:n) = 0
        do i = 1, n
          read(mu, '(A)') line
          if (kinds(i:i) == 'R') then
            is_real(i) = 1
            reals(i) = bits_to_real(line(1:16))
          else
            is_int(i) = 1
            read(line, *) ints(i)
          end if
        end do
        if (ios /= 0) cycle  ! an earlier READ of this case failed
        read(fu, *, iostat=ios) ((ints(i), j = 1, is_int(i)), (reals(i), j = 1, is_real(i)), i = 1, n)
        write(ou, '(I0)') ios
        do i = 1, n
          if (kinds(i:i) == 'R') then
            write(ou, '(Z16.16)') transfer(reals(i), 0_int64)
          else
            write(ou, '(I0)') ints(i)
          end if
        end do
      end do
      close(fu)
    end do
    close(ou)
    close(mu)
  end subroutine run_reads

end program record_oracle
